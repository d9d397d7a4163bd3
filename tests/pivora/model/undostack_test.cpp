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
    EXPECT_EQ(h.Depth(), 1); // the restored state is the history's oldest again
    // The next tick finds it on top and pushes nothing.
    EXPECT_FALSE(h.TakeUndoSnapshot(QStringLiteral("start")));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("start")), std::nullopt);
}

TEST(TUndoHistory, UndoBeforeTheTickRestoresTheLastSnapshot)
{
    TUndoHistory h;
    h.TakeUndoSnapshot(QStringLiteral("a"));
    h.TakeUndoSnapshot(QStringLiteral("b"));
    // "c" was typed but no tick has seen it yet.
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("c")), QStringLiteral("b"));
    EXPECT_EQ(h.Depth(), 2);
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_FALSE(h.CanUndo());
}

// An edit made after an undo, before the next tick, comes back to the state undone to, down to
// the oldest one: the history never loses the state the user is at.
TEST(TUndoHistory, AnEditRightAfterAnUndoComesBackToTheStateUndoneTo)
{
    TUndoHistory h;
    for (const char *text : {"start", "one", "two"})
        h.TakeUndoSnapshot(QString::fromLatin1(text));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("two")), QStringLiteral("one"));
    // "edit" typed at once; the tick sees it.
    EXPECT_TRUE(h.TakeUndoSnapshot(QStringLiteral("edit")));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("edit")), QStringLiteral("one"));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("one")), QStringLiteral("start"));
    // Back at the oldest state, an edit before the tick, then undo: the start again.
    EXPECT_TRUE(h.TakeUndoSnapshot(QStringLiteral("late edit")));
    EXPECT_EQ(h.UndoLastChange(QStringLiteral("late edit")), QStringLiteral("start"));
    EXPECT_FALSE(h.CanUndo());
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
