// Seeded random actions on the viewer's main window, headless (a plain canvas, the real geometry
// handler, the real on-screen keyboard): button clicks and holds, spins, increments typed on the
// keyboard, display modes, views, drags, the wheel, zoom windows, resizes, and reloads of valid
// and broken hand-over files. After every step: the window is usable, Qt warned of nothing in its
// widgets, every vertex the tube built and every primitive the engine keeps is finite, the view is
// finite, and no timer runs while nothing is held (the delayed reload only in the second after an
// activation).
//
// The window's timers run on a manual clock, so a seed repeats the same steps with the same
// timing. Knobs (tests/support/randomactions.h):
//   PV_RANDOM_SEEDS=1-500   other seeds (list or ranges) in place of the fixed ones;
//   PV_RANDOM_STEPS=5000    steps per seed in place of kSteps.
// A failure prints the seed, the variables that repeat it, and the last steps.
#include "fakes.h"
#include "lumetra/engine/viewmaths.h"
#include "lumetra/tube/qdreader.h"
#include "lumetra/ui/formgraphics.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/tickloop.h"
#include "support/modalwatch.h"
#include "support/randomactions.h"
#include "viewerfakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>

using namespace std::chrono_literals;
using namespace lumetra;
using testsupport::TRandomActions;

namespace {

// Steps per seed: sized so that one seed stays well inside the 30 s unit limit in the sanitizer
// build.
constexpr int kSteps = 60;

using TPoint = std::array<double, 4>; // X, Y, Z, radius

// Seventeen significant digits let a double written to the file read back as the same value.
QByteArray Number(double v) { return QByteArray::number(v, 'g', 17); }

// Builds a hand-over text: a header with the point count, one CRLF-ended row "X Y Z radius" per
// point, then a variable block with the diameter and, for a square tube, TBSQ 1. For example, the
// single point {1, 2, 3, 0} gives "$mxyz 1" and the row "1 2 3 0".
QByteArray PointsFile(const std::vector<TPoint> &points, double diameter = 20, bool square = false)
{
    QByteArray text = "$pnum R-1\r\n$unit M\r\n$mxyz " + QByteArray::number(points.size()) + "\r\n";
    for (const TPoint &p : points)
        text += Number(p[0]) + ' ' + Number(p[1]) + ' ' + Number(p[2]) + ' ' + Number(p[3]) + "\r\n";
    // The $pvar count matches the variable lines that follow it: 2 when TBSQ is added, else 1.
    text += "\r\n$pvar " + QByteArray(square ? "2" : "1") + "\r\nTBDI " + Number(diameter) + "\r\n" +
            (square ? "TBSQ 1\r\n" : "") + "\r\n";
    return text;
}

// Scales coordinates and radius together so a scaled tube keeps its shape. Scale 1e-9 with radius
// 10 gives points near 1e-9 and radius 1e-8.
std::vector<TPoint> TestTube(int count, double scale = 1, double radius = 10)
{
    std::vector<TPoint> points;
    for (int k = 0; k < count; ++k) {
        const auto p = uitest::TestPoint(k);
        points.push_back({p[0] * scale, p[1] * scale, p[2] * scale, radius * scale});
    }
    return points;
}

struct THandOverVariant {
    std::string Name;
    // WriteVariant tells the two cases apart with isNull. A null array writes nothing, while an
    // empty non-null array ("empty file") writes a zero-length file.
    QByteArray Text; // empty: no file at all
};

// The files a run hands over: tubes the calculator writes, odd tubes, and broken files.
std::vector<THandOverVariant> HandOverVariants()
{
    std::vector<THandOverVariant> v;
    // Regular tubes of several lengths, from the fewest points a tube can have up to sixty.
    for (int n : {2, 3, 5, 12, 52, 60})
        v.push_back({"tube of " + std::to_string(n) + " points", PointsFile(TestTube(n))});
    v.push_back({"square tube", PointsFile(TestTube(6), 15, true)});
    v.push_back({"straight line", PointsFile({{0, 0, 0, 0}, {100, 0, 0, 10}, {200, 0, 0, 10}, {300, 0, 0, 0}})});
    v.push_back({"repeated point", PointsFile({{0, 0, 0, 0}, {100, 0, 0, 10}, {100, 0, 0, 10}, {200, 50, 0, 0}})});
    v.push_back({"all points equal", PointsFile({{5, 5, 5, 10}, {5, 5, 5, 10}, {5, 5, 5, 10}, {5, 5, 5, 10}})});
    v.push_back({"folds back", PointsFile({{0, 0, 0, 0}, {100, 0, 0, 10}, {0, 0, 0, 10}, {100, 0, 0, 0}})});
    v.push_back({"radius beyond the straights", PointsFile(TestTube(5, 1, 1000))});
    v.push_back({"tiny tube", PointsFile(TestTube(5, 1e-9), 1e-10)});
    v.push_back({"huge coordinates", PointsFile(TestTube(5, 1e15), 1e14)});
    v.push_back({"coordinates near the double's limit", PointsFile(TestTube(4, 1e300), 1e300)});
    // 1e400 does not fit in a double, so this text is written by hand; Number could not print such
    // a value.
    v.push_back({"coordinate beyond the double's range",
                 "$mxyz 3\r\n0 0 0 0\r\n1e400 0 0 10\r\n100 100 0 0\r\n\r\n$pvar 1\r\nTBDI 20\r\n"});
    v.push_back({"diameter beyond the double's range", "$mxyz 3\r\n0 0 0 0\r\n100 0 0 10\r\n100 100 0 0\r\n"
                                                       "$pvar 1\r\nTBDI 1e400\r\n"});
    v.push_back({"negative radius", PointsFile(TestTube(4, 1, -10))});
    v.push_back({"no diameter", PointsFile(TestTube(4), 0)});
    v.push_back({"huge diameter", PointsFile(TestTube(4), 1e9)});
    // Point counts in the header that disagree with the rows that follow, one of them the smallest
    // 32-bit int.
    v.push_back({"declares 100000 holds 3", "$mxyz 100000\r\n0 0 0 0\r\n100 0 0 10\r\n100 100 0 0\r\n"});
    v.push_back({"declares -2147483648 holds 4", "$mxyz -2147483648\r\n0 0 0 0\r\n100 0 0 10\r\n100 100 0 10\r\n"
                                                 "0 100 50 0\r\n"});
    v.push_back({"cut in a number", "$mxyz 4\r\n0 0 0 0\r\n100 0 0 10\r\n100 100 0 10\r\n0 10"});
    v.push_back({"row without radius", "$mxyz 3\r\n0 0 0 0\r\n100 0 0\r\n100 100 0 0\r\n"});
    v.push_back({"one point", PointsFile({{1, 2, 3, 0}})});
    v.push_back({"comma numbers", "$mxyz 3\r\n0,5 0 0 0\r\n100,5 0 0 10\r\n100 100,5 0 0\r\n"});
    // The explicit length keeps the embedded zero bytes, which a C-string constructor would stop
    // at.
    v.push_back({"garbage", QByteArray("\x00\xff\xfe$mxyz 2\r\n\x01\x02 3 4 5\r\n", 22)});
    v.push_back({"empty file", QByteArray("", 0)});
    v.push_back({"no file", QByteArray()});
    return v;
}

// Answers the modal keyboard each time it shows, with the next answer of a script; the test fails
// when it shows more often than the script answers, or a showing is not answered in time.
class TKeyboardScript final : public QObject {
public:
    // Records the event-loop depth of the test's own code. A deeper level later means a modal
    // loop, such as the keyboard's, is running. The 2 ms poll looks for a showing to answer.
    TKeyboardScript(TForm_Keyboard &keyboard, std::vector<std::function<void()>> answers)
        : F_Keyboard(keyboard), F_Answers(std::move(answers)), F_BaseLevel(QThread::currentThread()->loopLevel())
    {
        keyboard.installEventFilter(this);
        F_Poll.setInterval(2);
        connect(&F_Poll, &QTimer::timeout, this, [this] { Poll(); });
        F_Poll.start();
    }
    ~TKeyboardScript() override { F_Keyboard.removeEventFilter(this); }
    int Shown() const { return F_Shown; }
    bool Overrun() const { return F_Overrun; }

protected:
    // Counts Show events only and returns false, so the keyboard still handles each event itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &F_Keyboard && event->type() == QEvent::Show)
            ++F_Shown;
        return false;
    }

private:
    // Acts only if a showing is still unanswered, no answer is queued, and the keyboard is the
    // visible active modal widget. The loop must also be deeper than at construction, which puts
    // the answer inside the dialog's exec.
    void Poll()
    {
        // Once per showing, from inside the dialog's own loop.
        if (F_Answered >= F_Shown || F_Acting || QApplication::activeModalWidget() != &F_Keyboard ||
            !F_Keyboard.isVisible() || QThread::currentThread()->loopLevel() <= F_BaseLevel)
            return;
        // Blocks further polls from queueing a second answer for the same showing before the first
        // one has run.
        F_Acting = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The post-increment uses one answer per showing. A showing beyond the script sets
                // Overrun and rejects the dialog, so its modal loop ends instead of waiting
                // forever.
                const size_t i = static_cast<size_t>(F_Answered++);
                if (i < F_Answers.size()) {
                    F_Answers[i]();
                } else {
                    F_Overrun = true;
                    F_Keyboard.reject();
                }
                F_Acting = false;
            },
            Qt::QueuedConnection);
    }

    TForm_Keyboard &F_Keyboard;
    std::vector<std::function<void()>> F_Answers;
    int F_BaseLevel;
    int F_Shown = 0;
    int F_Answered = 0;
    bool F_Acting = false;
    bool F_Overrun = false;
    QTimer F_Poll;
};

bool Finite(const TqzvglVertexObject &v) { return std::isfinite(v.X()) && std::isfinite(v.Y()) && std::isfinite(v.Z()); }

std::string Describe(const TqzvglVertexObject &v)
{
    std::ostringstream out;
    out << "(" << v.X() << ", " << v.Y() << ", " << v.Z() << ")";
    return out.str();
}

// Each parameter is a seed, so one instance replays one fixed sequence of steps.
class ViewerRandom : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override
    {
        F_Variants = HandOverVariants();
        // The file is written before the window exists, so the window's first load finds a
        // five-point tube.
        ASSERT_TRUE(uitest::WriteHandOver(F_Folders.HandOver(), PointsFile(TestTube(5))));
        TGraphicsSetup setup = uitest::FakeSetup(&F_Log, F_Folders.ProgramFolder());
        setup.MakeHandler = nullptr; // the real geometry handler
        // With the manual clock, the window's timers advance only through F_Clock.Advance, which
        // keeps each seed's timing repeatable.
        setup.Clock = &F_Clock;
        F_Form = std::make_unique<TForm_Graphics>(std::move(setup));
        F_Form->SetKeyboard(&F_Keyboard);
        F_Keyboard.SetCalculator(&F_Calculator);
        // 400 by 300 is the size the wheel and zoom-window actions draw their points around.
        F_Form->Viewer()->resize(400, 300);
        F_Canvas = dynamic_cast<TqzvglCanvas *>(F_Form->Viewer());
        ASSERT_NE(F_Canvas, nullptr);
        // Created enabled, like every activation.
        F_DelayDue = F_Clock.Now() + TForm_Graphics::kDelayLoad;
    }
    // Closes before destroying, so the window handles its close while its members still exist.
    void TearDown() override
    {
        if (F_Form)
            F_Form->close();
        F_Form.reset();
    }

    void AddActions(TRandomActions &run);
    // Empty when every invariant holds, else what broke.
    std::string Check();

    // Lets the time pass in which the window finishes what the step started (a held button's
    // last step, an animation); at most Limit.
    void Settle(std::chrono::milliseconds limit = 3000ms)
    {
        // Advances in 10 ms slices only while something is busy, and stops as soon as nothing is.
        // The default limit allows at most 300 slices.
        for (auto spent = 0ms; spent < limit && Busy(); spent += 10ms)
            F_Clock.Advance(10ms);
    }
    // Time passing, in slices, as it would while a button is held.
    void Wait(std::chrono::milliseconds duration)
    {
        // Slices of at most 10 ms: 25 ms passes as 10, 10 and 5, and zero passes no time at all.
        for (auto left = duration; left > 0ms; left -= 10ms)
            F_Clock.Advance(std::min(left, std::chrono::milliseconds(10ms)));
    }
    bool Busy() const { return F_Form->HeldButtonRunning() || F_Form->AnimationRunning() || F_Form->AutoRotating(); }

    // The expected due time restarts only when no delayed reload is pending. Check then expects an
    // activation during a pending reload to keep the earlier due time.
    void Activate()
    {
        if (!F_Form->DelayLoadPending())
            F_DelayDue = F_Clock.Now() + TForm_Graphics::kDelayLoad;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(F_Form.get(), &activate);
    }

    // Presses the button, holds it (turning the wheel meanwhile when Wheel), lets go.
    std::string PressFor(QAbstractButton *button, std::chrono::milliseconds held, bool wheel = false)
    {
        // A disabled button or window takes no press. The step's report shows "(disabled)"
        // instead.
        if (!button->isEnabled() || !button->window()->isEnabled())
            return "(disabled)";
        QTest::mousePress(button, Qt::LeftButton);
        // Half the hold passes before the wheel turns and the rest after, so 15 ms splits into 7
        // and 8. A zero hold presses and releases at once, like a click.
        Wait(held / 2);
        if (wheel) {
            // Turned over the button, the wheel reaches the window (a sent event does not travel
            // up from the button, so it goes to the window itself).
            const QPointF at(5, 5);
            // A vertical delta of -120, reported with the left button down, as it would be while
            // the button is held.
            QWheelEvent event(at, button->mapToGlobal(at), {}, {0, -120}, Qt::LeftButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(F_Form.get(), &event);
        }
        Wait(held - held / 2);
        QTest::mouseRelease(button, Qt::LeftButton);
        // After the release, a held button's last step or an animation gets time to finish, so
        // Check finds nothing running.
        Settle();
        return std::to_string(held.count()) + " ms" + (wheel ? ", wheel turned meanwhile" : "");
    }

    std::string TypeOnKeyboard(QLineEdit *edit, TRandomActions &run);
    std::string Drag(TRandomActions &run);
    // Removes lumetra.dat from both folders first, so only the chosen folder holds a file
    // afterwards. A null variant leaves both folders empty.
    std::string WriteVariant(TRandomActions &run)
    {
        const THandOverVariant &v = run.Pick(F_Variants);
        // The calculator's folder is read first; the program's own folder is the fallback.
        const QString folder = run.Percent(80) ? F_Folders.HandOver() : F_Folders.ProgramFolder();
        QFile::remove(QDir(F_Folders.HandOver()).filePath(QStringLiteral("lumetra.dat")));
        QFile::remove(QDir(F_Folders.ProgramFolder()).filePath(QStringLiteral("lumetra.dat")));
        if (!v.Text.isNull() && !uitest::WriteHandOver(folder, v.Text))
            ADD_FAILURE() << "could not write " << v.Name;
        return "\"" + v.Name + "\"" + (folder == F_Folders.HandOver() ? "" : " in the program folder");
    }

    testsupport::TQtWarnings F_Warnings; // first, so that it hears the window's creation too
    uitest::TScopedViewerFolders F_Folders;
    uitest::THandlerLog F_Log;
    TManualClock F_Clock;
    uitest::TFakeQuestion F_Question;
    uitest::TFakeCalculator F_Calculator;
    // The keyboard asks its questions through the fake, which answers each one with the preset
    // Answer.
    TForm_Keyboard F_Keyboard{&F_Question};
    std::unique_ptr<TForm_Graphics> F_Form;
    TqzvglCanvas *F_Canvas = nullptr;
    std::vector<THandOverVariant> F_Variants;
    // The test's own expectation of when the delayed reload stops being pending; Check compares
    // the window against it.
    std::chrono::milliseconds F_DelayDue{0};
};

// Scripts one keyboard session: zero to two refused values, each expected to reopen the keyboard,
// then Cancel, a calculator result or a valid value. The result is the report line and the field's
// final text.
std::string ViewerRandom::TypeOnKeyboard(QLineEdit *edit, TRandomActions &run)
{
    static const std::vector<QString> valid = {"5", "0", "12.5", "-7", "360", "0.0001", "99999999"};
    static const std::vector<QString> refused = {"", "-", ".", "1.2.3", "--5"};
    std::vector<std::function<void()>> answers;
    std::string said;
    // Each answer clears the pad, clicks one key per character and accepts. For "12.5" it clicks
    // Pad 1, Pad 2, Pad . and Pad 5.
    auto type = [this](const QString &value) {
        return [this, value] {
            F_Keyboard.Key(QStringLiteral("Pad Clear"))->click();
            for (QChar c : value)
                F_Keyboard.Key(QStringLiteral("Pad ") + c)->click();
            F_Keyboard.Key(QStringLiteral("Pad Accept"))->click();
        };
    };
    // Each refusal adds one answer and so one more expected showing. The script's length is
    // therefore the number of times the keyboard should open.
    for (int refusals = run.Uniform(0, 2); refusals > 0; --refusals) {
        const QString value = run.Pick(refused);
        answers.push_back(type(value));
        said += "refused \"" + value.toStdString() + "\", ";
    }
    switch (run.Uniform(0, 3)) {
    case 0:
        answers.push_back([this] { F_Keyboard.Key(QStringLiteral("Pad Cancel"))->click(); });
        said += "Cancel";
        break;
    case 1: {
        // The fake calculator returns this value when the Calc key opens it, so it must be set
        // before the script runs.
        F_Calculator.Result = run.Pick(std::vector<long double>{2.5L, -1000, 1e300L});
        answers.push_back([this] {
            F_Keyboard.Key(QStringLiteral("Pad Calc"))->click();
            F_Keyboard.Key(QStringLiteral("Pad Accept"))->click();
        });
        std::ostringstream result;
        result << static_cast<double>(F_Calculator.Result);
        said += "calculator adds " + result.str() + ", OK";
        break;
    }
    default: {
        const QString value = run.Pick(valid);
        answers.push_back(type(value));
        said += "\"" + value.toStdString() + "\" OK";
        break;
    }
    }
    {
        // Scoped so that the script's filter and poll timer are gone before the window is
        // activated again.
        TKeyboardScript script(F_Keyboard, answers);
        const testsupport::TLoopDeadline deadline(10s, QStringLiteral("the keyboard"));
        // The click opens the modal keyboard and returns only when it closes. The script answers
        // from inside that loop, and the deadline limits how long it may take.
        QTest::mouseClick(edit, Qt::LeftButton);
        if (script.Overrun())
            ADD_FAILURE() << "the keyboard opened again after its last answer";
        // A count other than the script's length means a refusal did not reopen the keyboard, or
        // an accepted value did.
        if (static_cast<size_t>(script.Shown()) != answers.size())
            ADD_FAILURE() << "the keyboard showed " << script.Shown() << " times for " << answers.size() << " answers";
    }
    // Closing the modal keyboard reactivates the window.
    Activate();
    return said + " -> \"" + edit->text().toStdString() + "\"";
}

std::string ViewerRandom::Drag(TRandomActions &run)
{
    // 60 percent of drags use the left button, the rest the right.
    const Qt::MouseButton button = run.Percent(60) ? Qt::LeftButton : Qt::RightButton;
    auto point = [&run] {
        // Points may fall well outside the 400 by 300 canvas, and even at negative coordinates.
        const int x = run.Uniform(-50, 1700);
        const int y = run.Uniform(-50, 1300);
        return std::array<int, 2>{x, y};
    };
    std::string said = button == Qt::LeftButton ? "left" : "right";
    auto p = point();
    said += " from (" + std::to_string(p[0]) + "," + std::to_string(p[1]) + ")";
    F_Canvas->Events.OnMouseDown(button, Qt::NoModifier, p[0], p[1]);
    // With zero moves, the button goes down and up at the same point.
    for (int moves = run.Uniform(0, 6); moves > 0; --moves) {
        p = point();
        said += " to (" + std::to_string(p[0]) + "," + std::to_string(p[1]) + ")";
        F_Canvas->Events.OnMouseMove(Qt::NoModifier, p[0], p[1]);
    }
    // The release comes at the last point reached, after which Check requires that no rotating or
    // panning drag remains.
    F_Canvas->Events.OnMouseUp(button, Qt::NoModifier, p[0], p[1]);
    return said;
}

void ViewerRandom::AddActions(TRandomActions &run)
{
    TForm_Graphics &f = *F_Form;
    const std::vector<std::pair<std::string, QAbstractButton *>> rotate = {
        {"Pitch Up", f.BitBtn_PitchUp},   {"Pitch Down", f.BitBtn_PitchDown}, {"Yaw Left", f.BitBtn_YawLeft},
        {"Yaw Right", f.BitBtn_YawRight}, {"Roll Left", f.BitBtn_RollLeft},   {"Roll Right", f.BitBtn_RollRight}};
    const std::vector<std::pair<std::string, QAbstractButton *>> panZoom = {
        {"Pan Up", f.BitBtn_PanUp},     {"Pan Down", f.BitBtn_PanDown}, {"Pan Left", f.BitBtn_PanLeft},
        {"Pan Right", f.BitBtn_PanRight}, {"Zoom In", f.btnZoomIn},     {"Zoom Out", f.btnZoomOut}};
    const std::vector<std::pair<std::string, QAbstractButton *>> views = {
        {"X Y", f.btn_XYView}, {"X Z", f.btn_XZView},     {"X -Z", f.btn_NegXZView},
        {"Z Y", f.btn_ZYView}, {"-Z Y", f.btn_NegZYView}, {"Iso", f.btn_ISO1}};

    // The button lists are captured by value because they are locals of AddActions and the actions
    // run after it returns. f refers to the window, which lives through the whole run.
    run.Add("click rotate", 6, [this, rotate](TRandomActions &run) {
                     const auto &[name, button] = run.Pick(rotate);
                     // A zero hold is a plain click on the button.
                     return name + " " + PressFor(button, 0ms);
                 });
    run.Add("hold rotate", 6, [this, rotate](TRandomActions &run) {
                     const auto &[name, button] = run.Pick(rotate);
                     return name + " " + PressFor(button, std::chrono::milliseconds(run.Uniform(1, 15)));
                 });
    run.Add("hold pan/zoom", 8, [this, panZoom](TRandomActions &run) {
                     const auto &[name, button] = run.Pick(panZoom);
                     // Holds from nothing up to 1.2 s; in 15 percent of them the wheel turns while
                     // the button is held.
                     const auto held = std::chrono::milliseconds(run.Uniform(0, 1200));
                     return name + " " + PressFor(button, held, run.Percent(15));
                 });
    run.Add("bend spin", 5, [&f](TRandomActions &run) {
                     // The range reaches one past each end, so setValue also tries values the spin
                     // box has to clamp. The report shows the value the box ends with.
                     const int value = run.Uniform(f.seHighlightBendNumber->minimum() - 1, f.seHighlightBendNumber->maximum() + 1);
                     if (run.Percent(50))
                         f.seHighlightBendNumber->setValue(value);
                     else
                         f.seHighlightBendNumber->stepBy(run.Percent(50) ? 1 : -1);
                     return std::to_string(f.seHighlightBendNumber->value());
                 });
    run.Add("Make True", 4, [&f](TRandomActions &) {
                     QTest::mouseClick(f.btnMakeBendTrue, Qt::LeftButton);
                     return std::string();
                 });
    run.Add("display mode", 4, [&f](TRandomActions &run) {
                     const int mode = run.Uniform(0, 4);
                     f.cbDisplayMode->setCurrentIndex(mode);
                     return kDisplayModeNames[mode].toStdString();
                 });
    // Besides the view, the report says whether the window was activated during the animation.
    run.Add("view", 3, [this, views](TRandomActions &run) {
                     const auto &[name, button] = run.Pick(views);
                     QTest::mouseClick(button, Qt::LeftButton);
                     // The animation runs on; the window takes no clicks meanwhile, but it can
                     // be activated and its delayed reload can come.
                     std::string said = name;
                     // At most 2000 slices of 1 to 40 ms let the animation end. A 2 percent chance
                     // per slice of activating the window tests the delayed reload against a
                     // running animation.
                     for (int guard = 0; guard < 2000 && F_Form->AnimationRunning(); ++guard) {
                         if (run.Percent(2)) {
                             Activate();
                             said += ", activated";
                         }
                         F_Clock.Advance(std::chrono::milliseconds(run.Uniform(1, 40)));
                     }
                     return said;
                 });
    run.Add("drag", 8, [this](TRandomActions &run) { return Drag(run); });
    run.Add("wheel", 5, [this](TRandomActions &run) {
                     // Single notches, finer steps, many notches at once, and the ends of a signed
                     // 16-bit range.
                     const int delta = run.Pick(std::vector<int>{120, -120, 40, -40, 1200, -2400, 32767, -32768});
                     const int x = run.Uniform(0, 400);
                     const int y = run.Uniform(0, 300);
                     bool handled = false;
                     // The handled flag is not looked at; the step is judged only by Check.
                     F_Canvas->Events.OnMouseWheel(Qt::NoModifier, delta, x, y, handled);
                     return std::to_string(delta) + " at (" + std::to_string(x) + "," + std::to_string(y) + ")";
                 });
    // The first click starts a zoom window. Each later step either clicks Zoom Win again (25
    // percent) or picks a point, which may lie up to 20 pixels outside the canvas.
    run.Add("zoom window", 4, [this, &f](TRandomActions &run) {
                     QTest::mouseClick(f.btnZoomWindow, Qt::LeftButton);
                     std::string said = "started";
                     for (int clicks = run.Uniform(0, 3); clicks > 0; --clicks) {
                         if (run.Percent(25)) {
                             QTest::mouseClick(f.btnZoomWindow, Qt::LeftButton);
                             said += ", Zoom Win again";
                             continue;
                         }
                         const int x = run.Uniform(-10, 420);
                         const int y = run.Uniform(-10, 320);
                         // The pointer moves to the point before pressing there, as a real pick
                         // would.
                         F_Canvas->Events.OnMouseMove(Qt::NoModifier, x, y);
                         F_Canvas->Events.OnMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
                         F_Canvas->Events.OnMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
                         said += ", pick (" + std::to_string(x) + "," + std::to_string(y) + ")";
                     }
                     return said;
                 });
    run.Add("zoom extents / redraw", 2, [&f](TRandomActions &run) {
                     QTest::mouseClick(run.Percent(50) ? f.BitBtn_ZoomExtents : f.BitBtn1, Qt::LeftButton);
                     return std::string();
                 });
    // setText places the text in the field directly, with no keyboard. Values include zero,
    // negatives, a comma decimal, letters, 1e308 and a minus followed by 309 nines, which is
    // beyond the double's range.
    run.Add("increment text", 3, [&f](TRandomActions &run) {
                     QLineEdit *edit = run.Percent(50) ? f.edRotateInc : f.edPanDistance;
                     // Typed (digits, separator, minus) or pasted.
                     const QString text = run.Pick(std::vector<QString>{"5", "1", "0", "-3", "", "0.001", "90", "360",
                                                                          "1e6", "1e308", "2,5", "abc", "1" + QString(308, u'0'),
                                                                          "-" + QString(309, u'9')});
                     edit->setText(text);
                     return std::string(edit == f.edRotateInc ? "rotate " : "pan ") + "\"" + text.toStdString() + "\"";
                 });
    run.Add("keyboard", 2, [this, &f](TRandomActions &run) {
                     QLineEdit *edit = run.Percent(50) ? f.edRotateInc : f.edPanDistance;
                     return std::string(edit == f.edRotateInc ? "rotate: " : "pan: ") + TypeOnKeyboard(edit, run);
                 });
    run.Add("toggle", 3, [&f](TRandomActions &run) {
                     QCheckBox *box = run.Pick(std::vector<QCheckBox *>{f.CheckBox1_ContinuousButtons, f.sCheckBox_AutoZoom,
                                                                         f.cbLockToXAxis, f.cbLockToYAxis});
                     // The click lands 5 pixels in from the left edge, at mid-height. The report
                     // reads the box's state after the click.
                     QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                     return box->text().toStdString() + (box->isChecked() ? " on" : " off");
                 });
    // A drag with Auto Continue on, then some time, then Auto Continue off. Settle lets the
    // rotation end, since Check requires that no auto rotation runs once the box is unchecked.
    run.Add("auto continue", 1, [this, &f](TRandomActions &run) {
                     f.cbAutoContinue->setChecked(true);
                     const std::string said = Drag(run);
                     Wait(std::chrono::milliseconds(run.Uniform(1, 20)));
                     f.cbAutoContinue->setChecked(false);
                     Settle();
                     return said;
                 });
    run.Add("resize canvas", 1, [this](TRandomActions &run) {
                     // Extremes: a single pixel, thin strips one way and the other, the usual size
                     // and a large canvas.
                     const auto size = run.Pick(std::vector<QSize>{{1, 1}, {2, 900}, {900, 2}, {400, 300}, {1600, 1200}});
                     F_Form->Viewer()->resize(size);
                     // OnResize is called directly so the canvas handles the new size at once.
                     F_Canvas->Events.OnResize();
                     return std::to_string(size.width()) + "x" + std::to_string(size.height());
                 });
    run.Add("hand over a file", 3, [this](TRandomActions &run) { return WriteVariant(run); });
    run.Add("activate", 3, [this](TRandomActions &) {
                     Activate();
                     return std::string();
                 });
    run.Add("time passes", 4, [this](TRandomActions &run) {
                     const int ms = run.Uniform(1, 1500);
                     Wait(std::chrono::milliseconds(ms));
                     return std::to_string(ms) + " ms";
                 });
}

// Returns the first broken invariant in a fixed order. First come the window's running states and
// the delayed reload, then the tube's rows and built vertices, then the engine's primitives and
// views, and last the caption and bend spin.
std::string ViewerRandom::Check()
{
    TForm_Graphics &f = *F_Form;
    if (!f.isEnabled())
        return "the window is left disabled";
    if (f.RotatingDrag() || f.PanningDrag())
        return "a drag goes on after the mouse button is up";
    if (f.HeldButtonRunning())
        return "a held button's timer runs with no button held";
    if (f.AnimationRunning())
        return "the view animation still runs";
    if (f.AutoRotating())
        return "the auto rotation runs with Auto Continue unchecked";
    // The reload is expected to be pending strictly before its due time; at the due time itself it
    // is expected to be done.
    const bool delayExpected = F_Clock.Now() < F_DelayDue;
    if (f.DelayLoadPending() != delayExpected)
        return std::string("the delayed reload is ") + (f.DelayLoadPending() ? "pending" : "not pending") +
               " at " + std::to_string(F_Clock.Now().count()) + " ms, due at " + std::to_string(F_DelayDue.count());

    TqzvglTubeData &tube = f.Tube();
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    // The number of tube rows may never exceed kQDViewMaxPoints, whatever the file declares or
    // holds.
    if (rows > kQDViewMaxPoints)
        return "the tube has " + std::to_string(rows) + " rows";
    for (int i = 0; i < rows; ++i) {
        const TqzvglXYZDataRow &r = *tube.ShapeData().XYZRows().Objects(i);
        if (!std::isfinite(r.X()) || !std::isfinite(r.Y()) || !std::isfinite(r.Z()) || !std::isfinite(r.Radius()))
            return "XYZ row " + std::to_string(i) + " is not finite";
    }
    // Positions, vertex normals and face normals are all checked the same way.
    for (TqzvglVertexObjectList *list : {&tube.Vertices(), &tube.VertexNormals(), &tube.FaceNormals()})
        for (int i = 0; i < list->ObjectCount(); ++i)
            if (!Finite(*list->Objects(i)))
                return "built vertex " + std::to_string(i) + " is " + Describe(*list->Objects(i));

    TqzvglVectorEngine &e = f.VectorEngine();
    for (int i = 0; i < e.LinePrimitives().ObjectCount(); ++i)
        if (!Finite(e.LinePrimitives().Objects(i)->Start()) || !Finite(e.LinePrimitives().Objects(i)->End()))
            return "line primitive " + std::to_string(i) + " is not finite";
    for (int i = 0; i < e.TrianglePrimitives().ObjectCount(); ++i) {
        const TqzvglTrianglePrimative &t = *e.TrianglePrimitives().Objects(i);
        for (int c = 0; c < 3; ++c)
            if (!Finite(t.Corner(c)) || (t.HasNormals() && !Finite(t.Normal(c))))
                return "triangle primitive " + std::to_string(i) + " is not finite";
    }
    for (int i = 0; i < e.PointPrimitives().ObjectCount(); ++i)
        if (!Finite(e.PointPrimitives().Objects(i)->Vertex()))
            return "point primitive " + std::to_string(i) + " is not finite";
    for (int i = 0; i < e.TextPrimitives().ObjectCount(); ++i)
        if (!Finite(e.TextPrimitives().Objects(i)->InsertionPoint()))
            return "text primitive " + std::to_string(i) + " is not finite";

    // Checks the view's limits, its window limits and its largest dimension.
    auto viewFinite = [](const TqzvglViewVolume &v) {
        for (double d : {v.XMin(), v.XMax(), v.YMin(), v.YMax(), v.ZMin(), v.ZMax(), v.WindowXMin(), v.WindowXMax(),
                         v.WindowYMin(), v.WindowYMax(), v.WindowZMin(), v.WindowZMax(), v.LargestDimension()})
            if (!std::isfinite(d))
                return false;
        return true;
    };
    if (!viewFinite(e.CurrentView()))
        return "the current view is not finite";
    for (int i = 0; i < e.PreviousViews().ObjectCount(); ++i)
        if (!viewFinite(*e.PreviousViews().Objects(i)))
            return "previous view " + std::to_string(i) + " is not finite";
    double wx = 0, wy = 0;
    // A pixel is checked only when ScreenToWorld reports success; a failed mapping is not counted
    // against the window.
    if (e.ScreenToWorld(0, 0, wx, wy) && !(std::isfinite(wx) && std::isfinite(wy)))
        return "a pixel maps to a world point that is not finite";

    // The caption counts the bends shown and, only when the file holds more, those in the file.
    const QString title = f.windowTitle();
    const THandOverLoad &load = f.LastLoad();
    // Each bend lies between two rows, so bends are rows minus 2. For example, 10 rows shown of a
    // 20-point file give "showing the first 8 of 18 bends".
    const QString expected = load.Truncated() ? QStringLiteral("%1 - showing the first %2 of %3 bends")
                                                    .arg(TForm_Graphics::kCaption)
                                                    .arg(rows - 2)
                                                    .arg(load.FilePoints - 2)
                                              : TForm_Graphics::kCaption;
    // A successful load must also have shown exactly the points it reported.
    if (title != expected || (load.Loaded && load.Points != rows))
        return "the caption is \"" + title.toStdString() + "\" with " + std::to_string(rows) + " rows";
    // The spin ends at the bend count but never below 1: 5 rows give 3, and 2 rows give 1.
    if (rows >= 2 && f.seHighlightBendNumber->maximum() != std::max(1, rows - 2))
        return "the bend spin ends at " + std::to_string(f.seHighlightBendNumber->maximum()) + " with " +
               std::to_string(rows) + " rows";
    return {};
}

TEST_P(ViewerRandom, ActionsKeepTheWindowSound)
{
    // The seed fixes every draw of the run, including the way it ends.
    TRandomActions run(GetParam());
    AddActions(run);
    const int steps = testsupport::RandomSteps(kSteps);
    // Checks the window, and Qt's warnings during its creation, before the first step.
    std::string broken = Check();
    if (const std::string warned = F_Warnings.Take(); broken.empty() && !warned.empty())
        broken = "Qt warned while the window opened: " + warned;
    // Stops at the first broken invariant, or at a failure that a helper added inside a step.
    // Either way the report can name the step that caused it.
    for (int i = 0; i < steps && broken.empty() && !::testing::Test::HasFailure(); ++i) {
        try {
            run.Step();
        } catch (const std::exception &error) {
            broken = std::string("the step threw: ") + error.what();
            break;
        }
        broken = Check();
        if (const std::string warned = F_Warnings.Take(); broken.empty() && !warned.empty())
            broken = "Qt warned: " + warned;
    }
    // A helper's ADD_FAILURE sets no message of its own, so one is given here for the report.
    if (broken.empty() && ::testing::Test::HasFailure())
        broken = "a check inside a step failed";
    ASSERT_TRUE(broken.empty()) << run.Report(broken);

    // Closed in whatever state the run left, or while a button is held or a view turns:
    // nothing goes on afterwards.
    const int ending = run.Uniform(0, 3);
    switch (ending) {
    case 0: QTest::mousePress(F_Form->BitBtn_PanLeft, Qt::LeftButton); break;
    case 1: QTest::mousePress(F_Form->BitBtn_RollLeft, Qt::LeftButton); break;
    // Calls the handler directly, so the view animation starts without a click.
    case 2: F_Form->btn_ISO1Click(); break;
    default: break;
    }
    F_Form->close();
    static const char *const endings[] = {"Pan Left held", "Roll Left held", "Iso turning", "nothing started"};
    // Closing must stop every timer, including one started just before close.
    EXPECT_FALSE(F_Form->AnyTimerRunning())
        << run.Report(std::string("a timer runs after closing with ") + endings[ending]);
    F_Form.reset();
    // Advancing the clock after the window is gone runs whatever was still due on the manual
    // clock, so nothing may outlive the window.
    F_Clock.Advance(5s);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewerRandom, ::testing::ValuesIn(testsupport::RandomSeeds({1, 2, 3, 4})));

} // namespace
