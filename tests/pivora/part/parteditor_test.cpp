// The part editor's own bookkeeping: one Changed signal per edit, naming what changed.
#include "parttesthelpers.h"

namespace {

using testsupport::TPartFixture;
using pivora::TPartChange;
using pivora::TPartChanges;

class PartEditor : public TPartFixture {};

TEST_F(PartEditor, EachEditSendsOneChangeNamingWhatChanged)
{
    // Connecting before the first edit means Changes holds only signals from the edits below.
    // Clearing it between steps makes each ASSERT count the signals of one edit alone.
    RecordChanges();
    // Changing the bend count reshapes the bend rows, so one signal is expected to carry the LRA,
    // XYZ and Calculated flags together but not Caption.
    Part.SetBendCount(2);
    ASSERT_EQ(Changes.size(), 1u);
    const TPartChanges what = Changes[0];
    EXPECT_TRUE(what.testFlag(TPartChange::LRA));
    EXPECT_TRUE(what.testFlag(TPartChange::XYZ));
    EXPECT_TRUE(what.testFlag(TPartChange::Calculated));
    EXPECT_FALSE(what.testFlag(TPartChange::Caption));

    Changes.clear();
    Part.SetGeneralText(pivora::TGeneralText::PartName, QStringLiteral("P-1"));
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], TPartChanges(TPartChange::General));

    Changes.clear();
    // This repeats the exact name set above, and the part is expected to send no signal at all for
    // a value it already holds.
    Part.SetGeneralText(pivora::TGeneralText::PartName, QStringLiteral("P-1"));
    EXPECT_TRUE(Changes.empty()) << "setting the same text changes nothing";
}

} // namespace
