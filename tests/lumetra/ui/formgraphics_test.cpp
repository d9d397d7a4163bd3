// The viewer's main window, headless with a plain canvas and a recording geometry handler: the
// delayed load and its bend spin, placement, rotate and pan buttons (held and clicked), the wheel,
// mouse drags, the bend and make-true controls, view animations, and closing while timers run.
#include "lumetra/ui/formgraphics.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"
#include "viewerfakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace std::chrono_literals;
using namespace lumetra;
using testsupport::WaitUntil;
using uitest::THandlerLog;

using uitest::Pump;

namespace {

// Fixture shared by the window tests; each test's window writes into these folders and reports
// what it asks of the geometry handler into the log that the checks read.
class GraphicsWindow : public ::testing::Test {
protected:
    // A window over a hand-over file of Points points, loaded at once (not after the delay).
    std::unique_ptr<TForm_Graphics> Make(int points, const QStringList &parameters = {}, bool load = true)
    {
        // HandOverText builds a file's text for that many points; the parameters are the
        // command-line words passed to the fake setup.
        return MakeFor(uitest::HandOverText(points), parameters, load);
    }
    std::unique_ptr<TForm_Graphics> MakeFor(const QByteArray &handOver, const QStringList &parameters = {},
                                            bool load = true)
    {
        // The file is written before the window is built so its load finds it, and the viewer is
        // sized to 400 x 300 so drags and zooms work on a known canvas.
        EXPECT_TRUE(uitest::WriteHandOver(Folders.HandOver(), handOver));
        auto form = std::make_unique<TForm_Graphics>(uitest::FakeSetup(&Log, Folders.ProgramFolder(), parameters));
        form->Viewer()->resize(400, 300);
        if (load) {
            // The timers are stopped first so the pending delayed load cannot fire a second load
            // later; calling its handler directly makes the load happen at once.
            form->StopTimers();
            form->Timer_DelayLoadTimer();
        }
        return form;
    }
    // The last turn asked of the handler.
    std::array<double, 6> LastTurn() const { return Log.Turns.empty() ? std::array<double, 6>{} : Log.Turns.back(); }

    // Holds the program and hand-over folders that MakeFor writes into.
    uitest::TScopedViewerFolders Folders;
    THandlerLog Log;
};

TEST_F(GraphicsWindow, LoadsTheHandOverFileASecondAfterCreation)
{
    // Load is false, so right after construction the delayed load is still pending and the tube
    // has no rows.
    auto form = Make(5, {}, false);
    EXPECT_TRUE(form->DelayLoadPending());
    EXPECT_EQ(form->Tube().ShapeData().XYZRows().ObjectCount(), 0);
    // Waits for the window's own timer to run the load rather than calling its handler.
    ASSERT_TRUE(WaitUntil([&] { return !form->DelayLoadPending(); })) << "the delayed load never ran";

    EXPECT_EQ(form->Tube().ShapeData().XYZRows().ObjectCount(), 5);
    // Five points give three bends, one per inner point, so the bend spin runs 1 to 3 and starts
    // on the last bend, 3.
    EXPECT_EQ(form->Tube().ShapeData().FRBRows().ObjectCount(), 3);
    EXPECT_EQ(form->seHighlightBendNumber->minimum(), 1);
    EXPECT_EQ(form->seHighlightBendNumber->maximum(), 3);
    EXPECT_EQ(form->seHighlightBendNumber->value(), 3);
    EXPECT_TRUE(form->seHighlightBendNumber->isEnabled());
    EXPECT_EQ(form->Tube().HighlightBend(), 3);
    // The datum row is one past the highlighted bend: bend 3 gives row 4, as bend 2 gives row 3 in
    // a later test.
    EXPECT_EQ(form->Tube().DatumRow(), 4);
    EXPECT_EQ(form->Tube().Attribs(0).Layer(), -18);
    EXPECT_EQ(form->Tube().Facets(), 12);
    EXPECT_EQ(form->Tube().RenderMode(), 1) << "Shaded Smooth";
    EXPECT_GT(Log.Regenerations, 0);
    EXPECT_GT(Log.Draws, 0);
    EXPECT_EQ(form->windowTitle(), TForm_Graphics::kCaption);
    // The whole window takes 680 x 560, apart from the 400 x 300 set on the viewer in MakeFor.
    EXPECT_EQ(form->size(), QSize(680, 560));
}

TEST_F(GraphicsWindow, EveryLoadBuildsTheTubeOnce)
{
    auto form = Make(5, {}, false);
    // With the delayed load's timer stopped, only the explicit calls below load the tube.
    form->StopTimers();
    // Returns how many regenerations and draws the given load caused, as a pair of differences.
    const auto loads = [&](const std::function<void()> &load) {
        const int regenerations = Log.Regenerations, draws = Log.Draws;
        load();
        return std::pair{Log.Regenerations - regenerations, Log.Draws - draws};
    };
    EXPECT_EQ(loads([&] { form->Timer_DelayLoadTimer(); }), std::pair(1, 1)) << "the delayed load";
    EXPECT_EQ(loads([&] { form->btn_XYViewClick(); }), std::pair(1, 1)) << "the X-Y view reloads";
    EXPECT_EQ(form->Tube().RenderMode(), 1) << "the display mode is still applied";
    // Combo index 2 gives render mode 3; the reload after it must keep 3 and not fall back to 1.
    form->cbDisplayMode->setCurrentIndex(2);
    EXPECT_EQ(form->Tube().RenderMode(), 3);
    EXPECT_EQ(loads([&] { form->Timer_DelayLoadTimer(); }), std::pair(1, 1)) << "a reload in another mode";
    EXPECT_EQ(form->Tube().RenderMode(), 3);
}

TEST_F(GraphicsWindow, SaysWhenTheFileHoldsMoreBendsThanItShows)
{
    auto form = Make(102);
    // 102 points hold 100 bends; the window keeps 50 of them, so 52 points reach the tube.
    EXPECT_EQ(form->Tube().ShapeData().XYZRows().ObjectCount(), 52);
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("first 50 of 100 bends"))) << form->windowTitle().toStdString();
}

// Whatever count the file declares, the tube gets the points that are in it (read before a row
// that does not), and the caption counts the bends the file holds when it holds more than 50.
TEST_F(GraphicsWindow, ShowsThePointsInTheFileWhateverCountItDeclares)
{
    // Builds Count point rows from TestPoint, each coordinate with eight decimals, followed by a
    // fixed fourth column of 10.
    auto rows = [](int count) {
        QByteArray text;
        for (int k = 0; k < count; ++k) {
            const auto p = uitest::TestPoint(k);
            text += QByteArray::number(p[0], 'f', 8) + ' ' + QByteArray::number(p[1], 'f', 8) + ' ' +
                    QByteArray::number(p[2], 'f', 8) + " 10.00000000\r\n";
        }
        return text;
    };
    const QByteArray plain = TForm_Graphics::kCaption.toUtf8();
    struct Case {
        QByteArray declared;
        int rows;
        QByteArray cutRow;
        int shown;
        QByteArray caption;
    };
    // Each case gives the declared count, the rows written, an optional spoilt row after them, the
    // points expected and the exact caption. Traces: 60 declared over 102 rows counts 60 - 2 = 58
    // bends; 100000 declared over 60 rows also counts 58, from the rows present; -1 declared over
    // 60 rows shows 52 points but leaves the caption plain.
    const Case cases[] = {
        {"3", 3, "", 3, plain},
        {"2", 3, "", 2, plain},
        {"5", 3, "", 3, plain},
        {"100000", 3, "", 3, plain},
        {"2147483647", 3, "", 3, plain},
        {"-1", 3, "", 3, plain},
        {"-2147483648", 3, "", 3, plain},
        {"4", 3, "300.00000000 0.0", 3, plain},               // cut in the middle of a number
        {"3", 2, "200.00000000 0.00000000 50.00000000", 2, plain}, // no radius word
        {"102", 102, "", 52, plain + " - showing the first 50 of 100 bends"},
        {"60", 102, "", 52, plain + " - showing the first 50 of 58 bends"},
        {"100000", 60, "", 52, plain + " - showing the first 50 of 58 bends"},
        {"-1", 60, "", 52, plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("$mxyz " + c.declared.toStdString() + " with " + std::to_string(c.rows) + " rows");
        // The file is a $pnum line, the $mxyz line with the declared count, the point rows, the
        // cut row when given, a blank line, then a $pvar line and a TBDI line.
        const QByteArray text = "$pnum T-1\r\n$mxyz " + c.declared + "\r\n" + rows(c.rows) +
                                (c.cutRow.isEmpty() ? QByteArray() : c.cutRow + "\r\n") +
                                "\r\n$pvar 1\r\nTBDI 20.00000000\r\n";
        auto form = MakeFor(text);
        const TqzvglXYZDataRowList &xyz = form->Tube().ShapeData().XYZRows();
        ASSERT_EQ(xyz.ObjectCount(), c.shown);
        // LastLoad reports the same count as the rows that reached the tube.
        EXPECT_EQ(form->LastLoad().Points, c.shown);
        for (int k = 0; k < c.shown; ++k) {
            const auto p = uitest::TestPoint(k);
            EXPECT_EQ(xyz.Objects(k)->X(), p[0]) << k;
            EXPECT_EQ(xyz.Objects(k)->Y(), p[1]) << k;
            EXPECT_EQ(xyz.Objects(k)->Z(), p[2]) << k;
        }
        // Two shown points hold no bend, yet the spin's maximum stays at least 1.
        EXPECT_EQ(form->seHighlightBendNumber->maximum(), std::max(1, c.shown - 2));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
    }
}

TEST_F(GraphicsWindow, PlacedByTheCommandLineAndKeptOnTheScreen)
{
    // The offscreen screen is 800 x 800.
    auto form = Make(3, {"alignment=1", "x=700", "y=50"});
    // With alignment=1 the frame's left edge lands at 20, which is x=700 less the 680-pixel window
    // width; y=50 is kept as given.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(20, 50));
    auto off = Make(3, {"x=abc", "y=99999999"});
    // An unreadable x falls back to 0, and y=99999999 is pulled back to 240, which is 800 - 560,
    // so the window's bottom meets the screen's.
    EXPECT_EQ(off->frameGeometry().topLeft(), QPoint(0, 800 - 560)) << "never off every screen";
}

TEST_F(GraphicsWindow, RotateButtonsTurnAboutTheChosenBendsPoint)
{
    auto form = Make(5);
    // With continuous buttons off, each click turns exactly once, through the click handler.
    form->CheckBox1_ContinuousButtons->setChecked(false);
    // Bend 3 is the spin's value after the load, and the turns pivot on point 3 of the file.
    const auto pivot = uitest::TestPoint(3);
    // A logged turn holds three angles followed by the pivot's X, Y and Z; each click turns by 5
    // in one angle slot, signed by the button's direction.
    struct {
        QAbstractButton *button;
        std::array<double, 3> angles;
    } const cases[] = {{form->BitBtn_PitchUp, {0, 0, -5}},  {form->BitBtn_PitchDown, {0, 0, 5}},
                       {form->BitBtn_YawRight, {5, 0, 0}},  {form->BitBtn_YawLeft, {-5, 0, 0}},
                       {form->BitBtn_RollLeft, {0, 5, 0}},  {form->BitBtn_RollRight, {0, -5, 0}}};
    for (const auto &c : cases) {
        const size_t before = Log.Turns.size();
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(Log.Turns.size(), before + 1) << c.button->objectName().toStdString();
        EXPECT_EQ(LastTurn(), (std::array<double, 6>{c.angles[0], c.angles[1], c.angles[2], pivot[0], pivot[1], pivot[2]}))
            << c.button->objectName().toStdString();
    }

    // A spin value outside the inner rows turns about the first row.
    form->seHighlightBendNumber->setRange(0, 10);
    // Widening the range lets 4 be set, which is past the last inner bend, 3, of a five-point
    // tube.
    form->seHighlightBendNumber->setValue(4);
    form->RotatePitchUp();
    EXPECT_EQ(LastTurn()[3], 0);
}

TEST_F(GraphicsWindow, IncrementsFollowTheLocalesSeparator)
{
    // Under the German locale both the comma and the point must read as the decimal separator.
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    auto form = Make(4);
    struct {
        const char *text;
        double value;
        const char *textAfter;
    } const cases[] = {{"2,5", 2.5, "2,5"}, {"2.5", 2.5, "2.5"}, {"", 1, "1"}, {"abc", 1, "abc"}, {"-3", -3, "-3"}};
    // Empty text reads as 1 and is written back as 1; abc, which does not read, also gives 1 but
    // stays in the box; a negative value is kept.
    for (const auto &c : cases) {
        form->edRotateInc->setText(c.text);
        EXPECT_DOUBLE_EQ(form->GetRotateIncrement(), c.value) << c.text;
        EXPECT_EQ(form->edRotateInc->text(), c.textAfter);
        // The pan distance field reads by the same rules.
        form->edPanDistance->setText(c.text);
        EXPECT_DOUBLE_EQ(form->GetPanDistance(), c.value) << c.text;
    }
}

TEST_F(GraphicsWindow, HeldRotateButtonTurnsUntilReleasedAndAClickWithoutContinuousDoesNothingOnPress)
{
    auto form = Make(4);
    // Continuous buttons are on by default, so the press, not the click, drives the turning.
    ASSERT_TRUE(form->CheckBox1_ContinuousButtons->isChecked());
    QTest::mousePress(form->BitBtn_YawLeft, Qt::LeftButton);
    EXPECT_EQ(Log.Turns.size(), 1u) << "the press turns at once";
    // Turns keep coming while the button is held; reaching five shows that they repeat.
    ASSERT_TRUE(WaitUntil([&] { return Log.Turns.size() >= 5; })) << "held, it keeps turning";
    QTest::mouseRelease(form->BitBtn_YawLeft, Qt::LeftButton);
    // After the release the test waits for every timer to stop, then the pump gives any late tick
    // or the click handler a chance to add a turn.
    ASSERT_TRUE(WaitUntil([&] { return !form->AnyTimerRunning(); }));
    const size_t after = Log.Turns.size();
    Pump(100ms);
    EXPECT_EQ(Log.Turns.size(), after) << "the click handler adds nothing while continuous";
}

TEST_F(GraphicsWindow, PanButtonStepsOnceOnAQuickClickAndTheWheelAddsUpItsDeltas)
{
    auto form = Make(4);
    TqzvglVectorEngine &engine = form->VectorEngine();
    // The view centre before the click, to measure the pan step against.
    const double y0 = engine.CurrentView().WindowYCentre();
    QTest::mouseClick(form->BitBtn_PanUp, Qt::LeftButton);
    // The test waits for every timer to stop before reading the view centre.
    ASSERT_TRUE(WaitUntil([&] { return !form->AnyTimerRunning(); }));
    EXPECT_NEAR(engine.CurrentView().WindowYCentre() - y0, 5, 1e-9) << "one pan step by the pan increment";
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), 0) << "buttons keep no history";

    const double width = engine.CurrentView().WindowXMax() - engine.CurrentView().WindowXMin();
    // Three deltas of 40 add up to 120, one standard wheel notch, so only the third call zooms and
    // pushes the old view into the history.
    form->FormMouseWheel(40);
    form->FormMouseWheel(40);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), 0);
    form->FormMouseWheel(40);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), 1) << "three touchpad deltas make one notch";
    EXPECT_LT(engine.CurrentView().WindowXMax() - engine.CurrentView().WindowXMin(), width) << "zoomed in";
    // -240 is two notches outward, each pushing one more previous view: 1 becomes 3.
    form->FormMouseWheel(-240);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), 3);
}

TEST_F(GraphicsWindow, DraggingTurnsOneDegreePerPixelAndTheLocksHoldAnAxis)
{
    auto form = Make(5);
    const auto pivot = uitest::TestPoint(3);
    // A left press on the viewer starts a rotating drag from (100, 100).
    form->VectorEngineViewerMouseDown(Qt::LeftButton, 100, 100);
    EXPECT_TRUE(form->RotatingDrag());
    // The move of +10 in x and -4 in y logs two turns: -10 in the first angle for the horizontal
    // motion, then +4 in the third for the vertical one, since screen y grows downward.
    form->VectorEngineViewerMouseMove(110, 96);
    ASSERT_EQ(Log.Turns.size(), 2u);
    EXPECT_EQ(Log.Turns[0], (std::array<double, 6>{-10, 0, 0, pivot[0], pivot[1], pivot[2]}));
    EXPECT_EQ(Log.Turns[1], (std::array<double, 6>{0, 0, 4, pivot[0], pivot[1], pivot[2]})) << "Y points up";

    // With the X lock on, the 20-pixel horizontal move to (130, 96) gives no turn in the first
    // angle, though it still logs two entries, bringing the count to 4.
    form->cbLockToXAxis->setChecked(true);
    form->VectorEngineViewerMouseMove(130, 96);
    EXPECT_EQ(Log.Turns[2][0], 0) << "locked to the X axis";
    form->VectorEngineViewerMouseUp(Qt::LeftButton);
    EXPECT_FALSE(form->RotatingDrag());
    // After the release this move logs nothing, so the count stays at the four turns of the two
    // earlier moves.
    form->VectorEngineViewerMouseMove(150, 50);
    EXPECT_EQ(Log.Turns.size(), 4u) << "no turning after the button is up";
    EXPECT_FALSE(form->StatusPanel->text().isEmpty());
}

TEST_F(GraphicsWindow, BendSpinAndMakeTrueActOnlyOnInnerBends)
{
    auto form = Make(5);
    // The spin is widened so that 0, 4 and 5, outside the inner bends 1 to 3, can be set.
    form->seHighlightBendNumber->setRange(0, 10);
    const int regenerations = Log.Regenerations;
    for (int outside : {0, 4, 5}) {
        form->seHighlightBendNumber->setValue(outside);
        form->btnMakeBendTrueClick();
    }
    // None of those values regenerated the tube or reached the make-true handler.
    EXPECT_EQ(Log.Regenerations, regenerations);
    EXPECT_TRUE(Log.MadeTrue.empty());

    form->seHighlightBendNumber->setValue(2);
    EXPECT_EQ(form->Tube().HighlightBend(), 2);
    // Selecting bend 2 moves the datum row to 3; the real button click then makes that bend true.
    EXPECT_EQ(form->Tube().DatumRow(), 3);
    QTest::mouseClick(form->btnMakeBendTrue, Qt::LeftButton);
    EXPECT_EQ(Log.MadeTrue, std::vector<int>{2});
}

TEST_F(GraphicsWindow, ViewButtonsReloadTurnInOutlineAndComeBackToTheMode)
{
    auto form = Make(5);
    // Index 3 is the display mode the animation must return to; render mode 4 belongs to it.
    form->cbDisplayMode->setCurrentIndex(3);
    // Clearing the log leaves only the animation's own turns to count.
    Log.Turns.clear();
    form->btn_XZViewClick();
    // The whole window is disabled while the view turns, and the combo's switch to 2 is undone at
    // the end.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(form->cbDisplayMode->currentIndex(), 2) << "Outline while turning";
    ASSERT_TRUE(WaitUntil([&] { return !form->AnimationRunning(); })) << "the animation never ended";
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->cbDisplayMode->currentIndex(), 3);
    EXPECT_EQ(form->Tube().RenderMode(), 4);
    // The X-Z animation takes 18 steps, the first a turn of 5 in the third angle slot.
    ASSERT_EQ(Log.Turns.size(), 18u);
    EXPECT_EQ(Log.Turns[0][2], 5);

    Log.Turns.clear();
    form->btn_ISO1Click();
    ASSERT_TRUE(WaitUntil([&] { return !form->AnimationRunning(); }));
    // The ISO1 animation takes 20 steps, starting with -3 in the third slot and ending with 3 in
    // the first.
    ASSERT_EQ(Log.Turns.size(), 20u);
    EXPECT_EQ(Log.Turns[0][2], -3);
    EXPECT_EQ(Log.Turns[19][0], 3);
}

TEST_F(GraphicsWindow, ClosingStopsEveryTimerBeforeTheWindowGoes)
{
    // Each pass starts a different timer: 0 a held pan button, 1 a drag with auto-continue on, 2 a
    // view animation, 3 a window activation event.
    for (int which = 0; which < 4; ++which) {
        auto form = Make(5);
        bool closed = false;
        QObject::connect(form.get(), &TForm_Graphics::Closed, [&] { closed = true; });
        switch (which) {
        case 0: QTest::mousePress(form->BitBtn_PanLeft, Qt::LeftButton); break;
        case 1:
            form->cbAutoContinue->setChecked(true);
            form->VectorEngineViewerMouseDown(Qt::LeftButton, 10, 10);
            form->VectorEngineViewerMouseMove(12, 10);
            break;
        case 2: form->btn_ZYViewClick(); break;
        case 3: {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form.get(), &activate);
            break;
        }
        }
        // A timer must be running before the close, or the checks after it would prove nothing.
        ASSERT_TRUE(form->AnyTimerRunning()) << which;
        form->close();
        EXPECT_TRUE(closed);
        // Closing stops every timer, unchecks auto-continue, re-enables a window an animation had
        // disabled, and emits Closed.
        EXPECT_FALSE(form->AnyTimerRunning()) << which;
        EXPECT_FALSE(form->cbAutoContinue->isChecked());
        EXPECT_TRUE(form->isEnabled()) << which;
        const size_t turns = Log.Turns.size();
        // After the window is freed, 200 ms of events must log no further turns, so no tick
        // outlived it.
        form.reset();
        Pump(200ms);
        EXPECT_EQ(Log.Turns.size(), turns) << which;
    }
}

TEST_F(GraphicsWindow, DestroyedWhileTimersRunWithoutClosing)
{
    auto form = Make(5);
    // A held zoom button and a running view animation leave timers live when the window is
    // destroyed without a close.
    QTest::mousePress(form->btnZoomIn, Qt::LeftButton);
    form->btn_NegZYViewClick();
    ASSERT_TRUE(form->AnyTimerRunning());
    form.reset();
    Pump(200ms);
    // Reaching this line without a crash is the check; the pump gave any stray tick time to fire.
    SUCCEED() << "no tick reached the freed window";
}

} // namespace
