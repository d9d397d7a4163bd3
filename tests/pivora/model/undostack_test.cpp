#include "pivora/model/undostack.h"

#include <gtest/gtest.h>

using pivora::TUndoHistory;

namespace {

TEST(TUndoHistory, TicksPushOnlyChangedTexts)
{
    TUndoHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.TakeUndoSnapshot(QStringLiteral("start")));
    EXPECT_FALSE(h.CanUndo()); // the starting state alone cannot be undone
    EXPECT_FALSE(h.TakeUndoSnapshot(QStringLiteral("start")));
    EXPECT_TRUE(h.TakeUndoSnapshot(QStringLiteral("edit")));
    EXPECT_TRUE(h.CanUndo());

    // Texts whose one-byte XOR checksums agree ("AB" and "BA") are still different states.
    TUndoHistory x;
    x.TakeUndoSnapshot(QStringLiteral("AB"));
    EXPECT_TRUE(x.TakeUndoSnapshot(QStringLiteral("BA")));
}

TEST(TUndoHistory, UndoAfterATickRestoresThePreviousState)
{
    TUndoHistory h;
    h.TakeUndoSnapshot(QStringLiteral("start"));
    h.TakeUndoSnapshot(QStringLiteral("edit"));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("edit")), QStringLiteral("start"));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Depth(), 0);
    // The next tick pushes the restored state again.
    EXPECT_TRUE(h.TakeUndoSnapshot(QStringLiteral("start")));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("start")), std::nullopt);
}

TEST(TUndoHistory, UndoBeforeTheTickRestoresTheLastSnapshot)
{
    TUndoHistory h;
    h.TakeUndoSnapshot(QStringLiteral("a"));
    h.TakeUndoSnapshot(QStringLiteral("b"));
    // "c" was typed but no tick has seen it yet.
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("c")), QStringLiteral("b"));
    EXPECT_EQ(h.Depth(), 1);
}

TEST(TUndoHistory, UndoNeverChangesWhatCountsAsSaved)
{
    TUndoHistory h;
    h.RememberSavedData(QStringLiteral("saved"));
    h.TakeUndoSnapshot(QStringLiteral("saved"));
    h.TakeUndoSnapshot(QStringLiteral("edit1"));
    h.TakeUndoSnapshot(QStringLiteral("edit2"));
    EXPECT_TRUE(h.DataChanged(QStringLiteral("edit2")));
    const auto restored = h.UndoLastChange(QStringLiteral("edit2"));
    ASSERT_EQ(restored, QStringLiteral("edit1"));
    EXPECT_EQ(h.ComparisonText(), QStringLiteral("saved"));
    EXPECT_TRUE(h.DataChanged(*restored));
    EXPECT_FALSE(h.DataChanged(QStringLiteral("saved")));
}

} // namespace
