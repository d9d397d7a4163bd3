// Undo over the part's states with the maintenance tick running between the user's actions: each
// undo steps back one state of what the user entered, whether it calculated or not, and the
// history ends at the state the part started from.
#include "parttesthelpers.h"

#include <functional>
#include <utility>

namespace {

using testsupport::Rows;

// A user at a part that starts as the window starts it (a refresh, the start counted as saved).
struct TUser {
    TUser() { Part.Refresh(); }
    void Type(int col, int row, const QString &text) { Part.EditLRACell(col, row, text); }
    // Two ticks: what the window's timer does while the user waits about 4 seconds.
    void Wait()
    {
        Part.MaintenanceTick();
        Part.MaintenanceTick();
    }
    // What the user entered: the bend rows and the cut length.
    std::pair<std::vector<std::array<long double, 4>>, long double> State() const
    {
        return {Rows(Part.LRAdata()), Part.CutLength()};
    }

    testsupport::TScopedDefaultLocale Locale{QLocale::c()};
    testsupport::TRecordingMessages Messages;
    pivora::TPartEditor Part{Messages};
};

// Two bends, the second rotated by 45 degrees; the last length 150.
void TwoBends(TUser &u)
{
    testsupport::TypePart(u.Part, {{"100", "", "90", "50"}, {"200", "45", "90", "50"}, {"150", "", "", ""}},
                          [&u](int col, int row, const QString &text) { u.Type(col, row, text); });
}

struct TUndoRoad {
    const char *Name;
    std::function<void(TUser &)> Start;
    // The user's actions, each followed by a wait; each gives one state to step back through.
    std::vector<std::function<void(TUser &)>> Actions;
};

TEST(Undo, EachUndoStepsBackOneEnteredStateDownToTheStart)
{
    const TUndoRoad roads[] = {
        {"a last length that does not calculate",
         [](TUser &) {},
         {[](TUser &u) { u.Type(1, 2, "300"); }, [](TUser &u) { u.Type(1, 2, "-5"); }}},
        {"the last length from a cut length too short",
         TwoBends,
         {[](TUser &u) { u.Part.EditCutLength(100); }, [](TUser &u) { u.Part.CalcLastLength(); }}},
        {"valid and invalid edits",
         TwoBends,
         {[](TUser &u) { u.Type(1, 1, "120"); },
          [](TUser &u) { u.Type(4, 2, "-20"); },
          [](TUser &u) { u.Type(4, 2, "60"); },
          [](TUser &u) { u.Type(1, 3, "-1"); },
          [](TUser &u) { u.Type(3, 1, "45"); },
          [](TUser &u) { u.Type(1, 2, "-0.5"); },
          [](TUser &u) { u.Type(1, 1, "80"); }}},
    };
    for (const TUndoRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        TUser u;
        road.Start(u);
        u.Part.RememberSavedData();
        u.Wait();
        std::vector<decltype(u.State())> states{u.State()};
        for (const auto &action : road.Actions) {
            action(u);
            u.Wait();
            states.push_back(u.State());
        }
        ASSERT_TRUE(u.Part.UndoHistory().CanUndo());

        // Undo until the item disables itself, waiting between the clicks: the states come back
        // newest first, down to the start.
        std::vector<decltype(u.State())> restored;
        const int most = 3 * static_cast<int>(states.size());
        for (int clicks = 0; u.Part.UndoHistory().CanUndo() && clicks < most; ++clicks) {
            u.Part.UndoLastChange();
            restored.push_back(u.State());
            u.Wait();
        }
        EXPECT_EQ(restored, decltype(restored)(states.rbegin() + 1, states.rend()));
        EXPECT_FALSE(u.Part.UndoHistory().CanUndo());
        EXPECT_FALSE(u.Part.XYZStale());
        EXPECT_FALSE(u.Part.DataChanged());
    }
}

} // namespace
