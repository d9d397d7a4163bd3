// "Undo Last Change" in the main window with the maintenance timer ticking between the clicks:
// each click steps back one state of what the user entered, also past lengths that do not
// calculate, the XYZ grid follows, and the item disables itself at the state the window started in.
#include "pivora/model/numtext.h"
#include "uitesthelpers.h"

#include <functional>
#include <limits>
#include <ostream>

using testsupport::TMainWindowFixture;
using testsupport::TModalWatch;

namespace {

class UndoInTheWindow;

struct TUndoRoad {
    const char *Name;
    // The user's actions, each followed by a wait of two ticks.
    std::vector<std::function<void(UndoInTheWindow &)>> Actions;
};

void PrintTo(const TUndoRoad &road, std::ostream *out) { *out << road.Name; }

class UndoInTheWindow : public TMainWindowFixture, public ::testing::WithParamInterface<TUndoRoad> {
public:
    using TMainWindowFixture::Control;
    using TMainWindowFixture::Type;

    // What the user sees in the LRA grid: each value cell as a number, dashes and unreadable
    // texts as the lowest number.
    std::vector<double> Shown()
    {
        std::vector<double> values;
        for (int r = 1; r < LRA().RowCount(); ++r)
            for (int c = 1; c <= 4; ++c) {
                long double v = 0;
                const bool read = pivora::TryTextToFloatOrFraction(LRA().Cells(c, r), v);
                values.push_back(read ? static_cast<double>(v) : -std::numeric_limits<double>::max());
            }
        return values;
    }
    // About 4 seconds of the maintenance timer.
    void Wait()
    {
        Tick();
        Tick();
    }
};

TEST_P(UndoInTheWindow, ClicksWithTicksBetweenStepBackToTheStart)
{
    auto &undo = Control<QAction>("Action_UndoLastChange");
    Wait();
    std::vector<std::vector<double>> states{Shown()};
    for (const auto &action : GetParam().Actions) {
        action(*this);
        Wait();
        states.push_back(Shown());
    }
    ASSERT_TRUE(undo.isEnabled());

    std::vector<std::vector<double>> restored;
    const int most = 3 * static_cast<int>(states.size());
    for (int clicks = 0; undo.isEnabled() && clicks < most; ++clicks) {
        undo.trigger();
        restored.push_back(Shown());
        Wait();
        // The XYZ grid is grey exactly while the grid holds a value that does not calculate.
        EXPECT_EQ(XYZ().GridColor() == pivora::kStaleXYZColor, Window->Part().CountInvalidLRACells() > 0);
    }
    EXPECT_EQ(restored, decltype(restored)(states.rbegin() + 1, states.rend()));
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(XYZ().GridColor(), pivora::kValidCellColor);
    ExpectShowsPart();
}

auto TypeCell(int col, int row, const char *text)
{
    return [=](UndoInTheWindow &t) { t.Type(col, row, QString::fromLatin1(text)); };
}

const TUndoRoad kRoads[] = {
    {"ALastLengthThatDoesNotCalculate", {TypeCell(1, 2, "300"), TypeCell(1, 2, "-5")}},
    {"TheLastLengthFromACutLengthTooShort",
     {TypeCell(1, 1, "100"), TypeCell(3, 1, "90"), TypeCell(4, 1, "50"),
      [](UndoInTheWindow &t) { t.Control<QDoubleSpinBox>("RealEdit_CutLength").setValue(100); },
      [](UndoInTheWindow &t) {
          const TModalWatch ok([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn1->click(); });
          t.Control<QAction>("Action_CalcLastLength").trigger();
          EXPECT_TRUE(ok.Acted());
      }}},
    {"ValidAndInvalidEdits",
     {TypeCell(1, 1, "120"), TypeCell(3, 1, "90"), TypeCell(4, 1, "-20"), TypeCell(4, 1, "60"), TypeCell(1, 2, "-1"),
      TypeCell(3, 1, "45"), TypeCell(1, 1, "80"), TypeCell(1, 2, "75")}},
};

INSTANTIATE_TEST_SUITE_P(Roads, UndoInTheWindow, ::testing::ValuesIn(kRoads),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
