// Where the viewer's window goes: the centred start position, the command line's corners, and
// the screen the window is kept on.
#include "lumetra/ui/viewerplacement.h"

#include <gtest/gtest.h>

using lumetra::KeepOnScreen;
using lumetra::PlaceFromCommandLine;

namespace {

// Every case uses this window size, so right and bottom alignments subtract 680 from x and 560
// from y.
const QSize kWindow(680, 560);
// The position the command line starts from; a coordinate it does not set keeps this value.
const QPoint kStart(300, 100);

struct TPlacementCase {
    const char *what;
    QStringList parameters;
    QPoint expected;
};

TEST(ViewerPlacement, CommandLineMovesTheCornerTheAlignmentNames)
{
    // Keys apply in the order given. For example, alignment=1 with x=900 makes x name the right
    // edge, so 900 - 680 = 220. An alignment given after y cannot shift y, and -99999999 is
    // clamped to -(1 << 24).
    const TPlacementCase cases[] = {
        {"as the calculator asks: top right corner", {"alignment=1", "x=900", "y=50"}, {220, 50}},
        {"no alignment: top left", {"x=10", "y=20"}, {10, 20}},
        {"bottom right", {"alignment=2", "x=900", "y=600"}, {220, 40}},
        {"bottom left", {"alignment=3", "x=15", "y=600"}, {15, 40}},
        {"alignment does not act backwards", {"y=50", "alignment=2"}, {kStart.x(), 50}},
        {"keys in capitals", {"ALIGNMENT=1", "X=900", "Y=50"}, {220, 50}},
        {"alignment outside 0..3 leaves x and y", {"alignment=7", "x=900", "y=50"}, kStart},
        {"unknown keys ignored", {"zoom=3", "x=5"}, {5, kStart.y()}},
        {"a value that is not a number reads its front digits", {"x=12abc", "y=abc"}, {12, 0}},
        {"negative values", {"x=-40", "y=-30"}, {-40, -30}},
        {"doubled delimiter", {"x==70"}, {70, kStart.y()}},
        {"a huge value stays bounded", {"alignment=1", "x=-99999999"}, {-(1 << 24), kStart.y()}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceFromCommandLine(c.parameters, kStart, kWindow), c.expected) << c.what;
}

TEST(ViewerPlacement, StartsCentredAtAThirdOfTheScreenHeight)
{
    // The window is centred across the screen, and its centre sits at a third of the height:
    // 1600/2 - 680/2 = 460 and 1200/3 - 560/2 = 120. The odd sizes show integer division, with
    // 801/2 = 400 and 901/3 = 300.
    EXPECT_EQ(lumetra::DelayLoadPosition(QSize(1600, 1200), kWindow), QPoint(800 - 340, 400 - 280));
    EXPECT_EQ(lumetra::DelayLoadPosition(QSize(801, 901), QSize(681, 561)), QPoint(400 - 340, 300 - 280));
}

TEST(ViewerPlacement, KeptOnTheScreenHoldingMostOfIt)
{
    // The second screen spans x from 1600 to 3520.
    const QList<QRect> screens{QRect(0, 0, 1600, 1200), QRect(1600, 0, 1920, 1080)};
    struct {
        const char *what;
        QPoint at;
        // With the window at 1200 to 1880, 400 pixels lie on the first screen and 280 on the
        // second, so it is pushed left to 920.
        QPoint expected;
    } const cases[] = {
        {"inside the first screen", {220, 50}, {220, 50}},
        {"mostly on the second", {3000, 100}, {3520 - 680, 100}},
        {"across the border, mostly on the first", {1200, 0}, {1600 - 680, 0}},
        {"off every screen goes to the first", {-(1 << 24), -(1 << 24)}, {0, 0}},
        {"below the bottom", {100, 1100}, {100, 1200 - 560}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeepOnScreen(QRect(c.at, kWindow), screens), c.expected) << c.what;

    // A window larger than the screen keeps its top left corner on it.
    EXPECT_EQ(KeepOnScreen(QRect(-50, -50, 2000, 1500), {QRect(0, 0, 1600, 1200)}), QPoint(0, 0));
}

} // namespace
