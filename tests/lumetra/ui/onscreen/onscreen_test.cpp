// The viewer on a real display under a window manager: the program started with a hand-over file
// and the calculator's placement maps its window's frame there; driven by the mouse through the X
// server, its increments change through the on-screen keyboard (accepted, cancelled, with the
// calculator and a refusal message in between) while the program runs on, every window shows the
// title the program gives it, and closing the main window ends the program; with the main window
// at nearly the screen's size, each dialog opens above it where the mouse reaches it and closes
// with its cancel key (a failure names the window that covers it); a move or resize by the window
// manager (a drag on the title bar or a frame corner) keeps the main window's place, size and
// view, while a click on another window and back, or the closing of the keyboard, loads and
// places it again; every window of the program (main window, keyboard, calculator, message) has
// the frame its kind asks for, offers no minimising or maximising where the window manager lets a
// program ask for that, and no request to minimise one (from a program, a pager) hides any for
// longer than a moment, nor one to maximise it (a pager's, a double click on a title bar) enlarges
// it or makes it full-screen for good, nor moves or resizes it (CTest runs that case and the next
// under openbox, metacity, xfwm4, KWin and IceWM, as the cases below that name them); the keyboard
// and the calculator open where they were each time, and a minimise leaves them there; an idle
// viewer does no work, whatever has the focus; a pager that asks for maximise or full-screen again
// and again is left the state after a few tries; each dialog has the keys after each step a user
// takes (a minimise, another program and back, a pager's maximise), also after the viewer was busy
// while the user turned to another program, which keeps them, and closed by each of its ways it
// hands them back; the colour dialog is a fixed dialog never left maximised or full-screen;
// the main window's frames show the tube where the view puts it in every display mode, and a pitch
// step changes the frame; a held pan button steps at its rate on the window's clock and a quick
// click steps once.
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/startup.h"
#include "lumetra/ui/windowframe.h"
#include "support/modalwatch.h"
#include "support/ondisplay.h"
#include "support/xwindows.h"
#include "viewerfakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QOpenGLWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <optional>

#include <unistd.h>

// Rectangles in failure messages, as x,y w x h.
static std::ostream &operator<<(std::ostream &out, const QRect &r)
{
    PrintTo(r, &out);
    return out;
}

using namespace std::chrono_literals;
using namespace lumetra;
using testsupport::Black;
using testsupport::LitAround;
using testsupport::WaitUntil;

namespace {

const char *g_noDisplay = nullptr;

// How long a wait for something that must come may last: long, as a busy machine takes long to
// start and draw the program (in the sanitizer build with every core busy, over a minute to show
// the tube); a wait that ends sooner costs nothing.
constexpr std::chrono::milliseconds kDeadline = 300s;
constexpr int kDeadlineMs = static_cast<int>(kDeadline.count());

class OnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (g_noDisplay)
            GTEST_SKIP() << "no display: " << g_noDisplay;
    }
};

// What a tool prints; empty when it fails or does not end in time.
QString ToolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(kDeadlineMs)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The numbers a tool prints after Key (xwininfo's "Absolute upper-left X:", xprop's "= ").
QList<int> NumbersAfter(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(key);
    QList<int> numbers;
    if (at < 0)
        return numbers;
    const QString rest = text.mid(at + key.size()).section(u'\n', 0, 0);
    for (const QString &field : rest.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = field.toInt(&ok);
        if (ok)
            numbers << n;
    }
    return numbers;
}

// A window's client area on the screen; null when the window is gone.
QRect ClientOf(quint64 window)
{
    const QString info = ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const QList<int> x = NumbersAfter(info, QStringLiteral("Absolute upper-left X:"));
    const QList<int> y = NumbersAfter(info, QStringLiteral("Absolute upper-left Y:"));
    const QList<int> w = NumbersAfter(info, QStringLiteral("Width:"));
    const QList<int> h = NumbersAfter(info, QStringLiteral("Height:"));
    if (x.isEmpty() || y.isEmpty() || w.isEmpty() || h.isEmpty())
        return QRect();
    return QRect(x[0], y[0], w[0], h[0]);
}

// The window as the user sees it: its client area with the frame the window manager puts around it.
QRect FrameOf(quint64 window)
{
    const QRect client = ClientOf(window);
    const QList<int> e = NumbersAfter(
        ToolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                            QStringLiteral("_NET_FRAME_EXTENTS")}),
        QStringLiteral("= "));
    if (client.isNull() || e.size() != 4)
        return client;
    return client.adjusted(-e[0], -e[2], e[1], e[3]); // left, right, top, bottom
}

// The managed windows from the bottom of the stack to the top.
std::vector<quint64> Stacking()
{
    const QString text = ToolOutput(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                             QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    std::vector<quint64> ids;
    const qsizetype at = text.indexOf(u'#');
    if (at < 0)
        return ids;
    for (const QString &field : text.mid(at + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 id = field.trimmed().toULongLong(&ok, 16);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

// A window for failure messages: its X id, WM_NAME and WM_CLASS, and which of the program's
// windows (Names) it is.
std::string Named(quint64 window, const std::map<quint64, QString> &names)
{
    const QString properties = ToolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                                     QStringLiteral("WM_NAME"), QStringLiteral("WM_CLASS")});
    const auto known = names.find(window);
    return QStringLiteral("0x%1 (%2; %3)")
        .arg(window, 0, 16)
        .arg(known == names.end() ? QStringLiteral("none of the program's windows") : known->second,
             properties.simplified())
        .toStdString();
}

// Window lies above each of Below in the window manager's stack, is shown, and is what the mouse
// meets at Point (no window stacked above it covers the point). Names: the program's windows by
// X id, for the failure message.
testing::AssertionResult OnTopAt(quint64 window, const std::vector<quint64> &below, const QPoint &point,
                                 const std::map<quint64, QString> &names = {})
{
    const std::vector<quint64> stack = Stacking();
    const auto place = [&stack](quint64 id) { return std::find(stack.begin(), stack.end(), id) - stack.begin(); };
    const auto listed = [&](quint64 id) { return place(id) < static_cast<std::ptrdiff_t>(stack.size()); };
    if (!listed(window))
        return testing::AssertionFailure() << "the window manager does not list the window";
    for (const quint64 other : below)
        if (!listed(other) || place(other) > place(window))
            return testing::AssertionFailure() << "stacked below " << Named(other, names) << ", which it belongs above";
    if (!ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
             .contains(QStringLiteral("IsViewable")))
        return testing::AssertionFailure() << "not shown";
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (FrameOf(*it).contains(point))
            return *it == window ? testing::AssertionSuccess()
                                 : testing::AssertionFailure() << "another window covers " << point.x() << ","
                                                               << point.y() << ": " << Named(*it, names)
                                                               << ", at " << FrameOf(*it) << "; the window at "
                                                               << FrameOf(window);
    return testing::AssertionFailure() << "no window at " << point.x() << "," << point.y();
}

// Moves the window to the screen's top left corner and gives it the size, through the window
// manager, as a user drags it.
void PlaceAtTopLeft(quint64 window, const QSize &size)
{
    const QString id = QString::number(window);
    ToolOutput(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id, QStringLiteral("0"), QStringLiteral("0")});
    ToolOutput(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id, QString::number(size.width()),
                                           QString::number(size.height())});
}

// The shown top-level window of the process with the title; 0 when none.
quint64 WindowTitled(qint64 pid, const QString &title)
{
    for (const testsupport::TShownWindow &w : testsupport::ShownWindows(pid))
        if (w.Title == title)
            return w.Id;
    return 0;
}

// Placed as "alignment=1 x=1000 y=50" asks: the top right corner of the window's frame (the corner
// the user sees, as the calculator passes its own frame's) at (1000, 50), the client area at the
// window's size.
bool PlacedAsAsked(const QRect &client, const QRect &frame)
{
    return client.size() == QSize(680, 560) && frame.x() + frame.width() == 1000 && frame.y() == 50;
}

std::string Seen(const QRect &client, const QRect &frame)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    return QStringLiteral("last seen: client %1, frame %2").arg(text(client), text(frame)).toStdString();
}

TEST_F(OnScreen, TheProgramMapsItsWindowWhereTheCalculatorAsks)
{
    if (const char *missing = testsupport::MissingXTools())
        FAIL() << missing << " (scripts/deps.sh installs it)";
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    viewer.setProcessEnvironment(env);
    viewer.setWorkingDirectory(folders.HandOver());
    viewer.start(QStringLiteral(PV_LUMETRA_PROGRAM),
                 {QStringLiteral("alignment=1"), QStringLiteral("x=1000"), QStringLiteral("y=50")});
    ASSERT_TRUE(viewer.waitForStarted(kDeadlineMs)) << "the viewer did not start";

    // As asked, once the delayed load has placed it.
    QRect frame, client;
    const bool placed = WaitUntil(
        [&] {
            if (viewer.state() == QProcess::NotRunning)
                return true;
            const quint64 window = WindowTitled(viewer.processId(), QStringLiteral("Veltrane"));
            client = window ? ClientOf(window) : QRect();
            frame = window ? FrameOf(window) : QRect();
            return PlacedAsAsked(client, frame);
        },
        kDeadline);
    const bool running = viewer.state() == QProcess::Running;
    viewer.kill();
    viewer.waitForFinished(kDeadlineMs);
    EXPECT_TRUE(running) << "the viewer ended: " << viewer.readAllStandardError().toStdString();
    EXPECT_TRUE(placed) << Seen(client, frame);
}

TEST_F(OnScreen, APlacementMadeBeforeTheWindowManagerFramedTheWindowIsMadeAgain)
{
    if (const char *missing = testsupport::MissingXTools())
        FAIL() << missing << " (scripts/deps.sh installs it)";
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    // On a clock that never runs here: the placement below is the only one.
    TManualClock clock;
    TGraphicsSetup setup = DefaultGraphicsSetup(
        {QStringLiteral("alignment=1"), QStringLiteral("x=1000"), QStringLiteral("y=50")}, folders.ProgramFolder());
    setup.Clock = &clock;
    TForm_Graphics form(std::move(setup));
    // Placed at once, before the window manager has framed the window (as on a busy machine,
    // where the delayed load can come before the window manager's word on the frame).
    form.show();
    form.Timer_DelayLoadTimer();
    QRect frame, client;
    EXPECT_TRUE(WaitUntil(
        [&] {
            client = ClientOf(form.winId());
            frame = FrameOf(form.winId());
            return PlacedAsAsked(client, frame);
        },
        kDeadline))
        << Seen(client, frame);
    form.close();
}

// The controls the program reports (LUMETRA_CONTROLS_REPORT): where each shown one lies on the
// screen, by "<kind> <name>", and the increment edits' texts.
struct TControls {
    bool Loading = false;
    std::map<QString, QRect> Places;
    std::map<QString, QString> Texts;
    // The shown windows' X windows by name (Graphics, Keyboard, Calc, Question), and the active one.
    std::map<QString, quint64> Windows;
    QString Active;
    // The main window's view: its pan and zoom.
    QString View;

    bool Shows(const QString &control) const { return Places.count(control) != 0; }
    // The window a control lies on.
    static QString WindowOf(const QString &control)
    {
        if (control.startsWith(u"window "))
            return control.mid(7);
        if (control.startsWith(u"key "))
            return QStringLiteral("Keyboard");
        if (control.startsWith(u"calc "))
            return QStringLiteral("Calc");
        if (control.startsWith(u"question "))
            return QStringLiteral("Question");
        return QStringLiteral("Graphics");
    }
    // Whether the control is shown and the program puts its window where the X server shows it.
    // The window manager frames a window a moment after it maps, and the toolkit learns where it
    // lies a moment after that: in between, the program may report the window (and so its
    // controls) at the screen's corner.
    bool Placed(const QString &control) const
    {
        const QString window = WindowOf(control);
        const auto id = Windows.find(window);
        const auto place = Places.find(QStringLiteral("window ") + window);
        return Shows(control) && id != Windows.end() && place != Places.end() && place->second == ClientOf(id->second);
    }
    // What the program reported last, for failure messages.
    std::string Described() const
    {
        QString text = QStringLiteral("reported:%1 active %2;")
                           .arg(Loading ? QStringLiteral(" loading;") : QString(), Active);
        for (const auto &[name, place] : Places)
            if (name.startsWith(u"window "))
                text += QStringLiteral(" %1 %2x%3+%4+%5;")
                            .arg(name.mid(7)).arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y());
        return text.toStdString();
    }
    // The dialogs shown: the keyboard, the calculator and the message dialog, by their controls.
    int Dialogs() const
    {
        int shown = 0;
        for (const char *kind : {"key ", "calc ", "question "})
            shown += std::any_of(Places.begin(), Places.end(),
                                 [kind](const auto &place) { return place.first.startsWith(QLatin1String(kind)); });
        return shown;
    }
};

TControls ReadControls(const QString &file)
{
    QFile in(file);
    TControls controls;
    if (!in.open(QIODevice::ReadOnly))
        return controls;
    for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f[0] == u"loading")
            controls.Loading = true;
        else if (f[0] == u"text" && f.size() >= 2)
            controls.Texts[f[1]] = f.mid(2).join(u' ');
        else if (f[0] == u"xid" && f.size() == 3)
            controls.Windows[f[1]] = f[2].toULongLong();
        else if (f[0] == u"active" && f.size() == 2)
            controls.Active = f[1];
        else if (f[0] == u"view")
            controls.View = f.mid(1).join(u' ');
        else if (f.size() >= 6)
            controls.Places[f[0] + u' ' + f.mid(5).join(u' ')] = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
    }
    return controls;
}

// The real program, started as the calculator starts it, with its controls reported.
class TViewerProgram {
public:
    explicit TViewerProgram(const uitest::TScopedViewerFolders &folders, const QStringList &arguments)
        : F_Report(folders.HandOver() + QStringLiteral("/controls.txt"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LUMETRA_CONTROLS_REPORT"), F_Report);
        Process.setProcessEnvironment(env);
        Process.setWorkingDirectory(folders.HandOver());
        Process.start(QStringLiteral(PV_LUMETRA_PROGRAM), arguments);
    }
    ~TViewerProgram()
    {
        Process.kill();
        Process.waitForFinished(kDeadlineMs);
    }
    TViewerProgram(const TViewerProgram &) = delete;
    TViewerProgram &operator=(const TViewerProgram &) = delete;

    bool Running() const { return Process.state() == QProcess::Running; }
    TControls Controls() const { return ReadControls(F_Report); }
    // Waits until the reported controls satisfy Condition; false when they do not in time or the
    // program ends meanwhile.
    bool WaitFor(const std::function<bool(const TControls &)> &condition, std::chrono::milliseconds deadline = kDeadline)
    {
        return WaitUntil([&] { return !Running() || condition(Controls()); }, deadline) && Running();
    }
    // Clicks the middle of the control once it is shown where the program reports it.
    bool Click(const QString &control)
    {
        QPoint at;
        if (!WaitFor([&](const TControls &c) {
                if (!c.Placed(control))
                    return false;
                at = c.Places.at(control).center();
                return true;
            }))
            return false;
        return testsupport::ClickAt(at);
    }
    // The titles of the program's shown windows, sorted.
    QStringList WindowTitles() const
    {
        QStringList titles;
        for (const testsupport::TShownWindow &w : testsupport::ShownWindows(Process.processId()))
            titles << w.Title;
        titles.sort();
        return titles;
    }
    // What the mouse meets in the middle of the control: the viewer's window (by name) or
    // another's, with the viewer's windows from the bottom up as the X server stacks them.
    std::string Under(const QString &control) const
    {
        const TControls c = Controls();
        if (!c.Places.count(control))
            return "the control is not shown";
        const QPoint at = c.Places.at(control).center();
        const quint64 top = testsupport::XTopWindowAt(at);
        QString text = QStringLiteral("at %1,%2 the top window is 0x%3").arg(at.x()).arg(at.y()).arg(top, 0, 16);
        std::vector<std::pair<int, QString>> stacked; // by the number of the others it lies above
        for (const auto &[name, id] : c.Windows) {
            if (testsupport::XTopLevelOf(id) == top)
                text += QStringLiteral(" (%1)").arg(name);
            int above = 0;
            for (const auto &other : c.Windows)
                above += other.first != name && testsupport::XStackedAbove(id, other.second);
            stacked.emplace_back(above, name);
        }
        std::sort(stacked.begin(), stacked.end());
        text += QStringLiteral("; stacked from the bottom:");
        for (const auto &[above, name] : stacked)
            text += u' ' + name;
        return text.toStdString();
    }
    QString Ended() const
    {
        if (Running())
            return QStringLiteral("the viewer still runs");
        return QStringLiteral("the viewer ended (exit code %1): %2")
            .arg(Process.exitCode())
            .arg(QString::fromLocal8Bit(const_cast<QProcess &>(Process).readAllStandardError()));
    }

    QProcess Process;

private:
    QString F_Report;
};

// The real program over a hand-over file of five points, placed at the screen's top left corner.
class OnScreenProgram : public OnScreen {
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        if (IsSkipped())
            return;
        if (const char *missing = testsupport::MissingXTools())
            FAIL() << missing << " (scripts/deps.sh installs it)";
        ASSERT_TRUE(uitest::WriteHandOver(Folders.HandOver(), uitest::HandOverText(5)));
        Program = std::make_unique<TViewerProgram>(
            Folders, QStringList{QStringLiteral("alignment=0"), QStringLiteral("x=0"), QStringLiteral("y=0")});
        ASSERT_TRUE(Program->Process.waitForStarted(kDeadlineMs)) << "the viewer did not start";
    }

    uitest::TScopedViewerFolders Folders;
    std::unique_ptr<TViewerProgram> Program;
};

TEST_F(OnScreenProgram, IncrementsChangeThroughTheKeyboardAndOnlyClosingTheMainWindowEndsTheProgram)
{
    TViewerProgram &viewer = *Program;
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Shows(QStringLiteral("edit Rotate")); }))
        << "the viewer reported no loaded window; " << viewer.Ended().toStdString();

    // The main window and each dialog show the captions the program sets: "Veltrane", and the
    // application title "Lumetra" for the dialogs.
    const auto titlesShown = [&viewer](int dialogs) {
        QStringList expected(dialogs, QStringLiteral("Lumetra"));
        expected << QStringLiteral("Veltrane");
        expected.sort();
        QStringList titles;
        const bool shown = WaitUntil([&] { return (titles = viewer.WindowTitles()) == expected; }, kDeadline);
        return shown ? testing::AssertionSuccess()
                     : testing::AssertionFailure() << "the window system shows " << titles.join(" | ").toStdString();
    };
    ASSERT_TRUE(titlesShown(0));

    // Each step: the controls clicked, each with the number of dialogs shown after it, and the
    // edit's text at the end.
    const QString point = QLocale::system().decimalPoint();
    const struct {
        const char *What;
        std::vector<std::pair<const char *, int>> Clicks;
        const char *Edit;
        QString Expected;
    } steps[] = {
        {"typed and accepted", {{"edit Rotate", 1}, {"key Pad 7", 1}, {"key Pad Accept", 0}}, "Rotate", "7"},
        {"typed and cancelled", {{"edit Rotate", 1}, {"key Pad 3", 1}, {"key Pad Cancel", 0}}, "Rotate", "7"},
        {"refused with a message, then cancelled",
         {{"edit Rotate", 1}, {"key Pad -", 1}, {"key Pad Accept", 2}, {"question OK", 1}, {"key Pad Cancel", 0}},
         "Rotate", "7"},
        {"added to by the calculator",
         {{"tab 1", 0}, {"edit Pan", 1}, {"key Pad Calc", 2}, {"calc 2", 2}, {"calc Accept", 1}, {"key Pad Accept", 0}},
         "Pan", "7" + point + "000"},
        {"calculator and keyboard cancelled",
         {{"edit Pan", 1}, {"key Pad Calc", 2}, {"calc 9", 2}, {"calc Cancel", 1}, {"key Pad Cancel", 0}},
         "Pan", "7" + point + "000"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.What);
        for (const auto &[control, dialogs] : step.Clicks) {
            ASSERT_TRUE(viewer.Click(QLatin1String(control)))
                << "could not click " << control << "; " << viewer.Ended().toStdString();
            ASSERT_TRUE(viewer.WaitFor([dialogs = dialogs](const TControls &c) { return c.Dialogs() == dialogs; }))
                << "not " << dialogs << " dialogs after " << control << "; " << viewer.Ended().toStdString();
            ASSERT_TRUE(titlesShown(dialogs)) << "after " << control;
        }
        // The new text shown, and the program still runs a while later.
        ASSERT_TRUE(viewer.WaitFor([&](const TControls &c) {
            return c.Texts.count(QLatin1String(step.Edit)) && c.Texts.at(QLatin1String(step.Edit)) == step.Expected;
        })) << viewer.Ended().toStdString();
        EXPECT_FALSE(WaitUntil([&] { return !viewer.Running(); }, 500ms)) << viewer.Ended().toStdString();
    }

    ASSERT_TRUE(viewer.Click(QStringLiteral("button Close"))) << viewer.Ended().toStdString();
    ASSERT_TRUE(viewer.Process.waitForFinished(kDeadlineMs)) << "closing the main window did not end the viewer";
    EXPECT_EQ(viewer.Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.Process.exitCode(), 0);
}

TEST_F(OnScreenProgram, EachDialogOpensAboveTheMainWindowAtNearlyTheScreensSizeAndItsCancelClosesIt)
{
    TViewerProgram &viewer = *Program;

    const QSize large(1598, 1175);
    const auto mainSize = [](const TControls &c) {
        const auto at = c.Places.find(QStringLiteral("window Graphics"));
        return at == c.Places.end() ? QSize() : at->second.size();
    };
    // The main window enlarged as a user drags it, once it is active with no reload pending: then
    // nothing resizes it until it is activated again (as the closing of its dialogs does).
    const auto enlarge = [&]() -> testing::AssertionResult {
        if (!viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
            return testing::AssertionFailure() << "the main window did not settle; " << viewer.Controls().Described()
                                               << " " << viewer.Ended().toStdString();
        // Dragged again while the program has not taken the size in: a drag that meets the
        // program's own placement (its reload after an activation) can be lost between the window
        // manager and the toolkit, leaving the frame large and the window's contents small, and a
        // user then drags once more. A drag to one pixel less first makes each a change.
        const quint64 id = viewer.Controls().Windows.at(QStringLiteral("Graphics"));
        QElapsedTimer sinceDrag;
        if (!viewer.WaitFor([&](const TControls &c) {
                if (mainSize(c) == large)
                    return true;
                if (!c.Loading && (!sinceDrag.isValid() || sinceDrag.hasExpired(2000))) {
                    PlaceAtTopLeft(id, large - QSize(1, 1));
                    PlaceAtTopLeft(id, large);
                    sinceDrag.start();
                }
                return false;
            }))
            return testing::AssertionFailure() << "the main window was not enlarged; " << viewer.Controls().Described()
                                               << " " << viewer.Ended().toStdString();
        return testing::AssertionSuccess();
    };
    // The dialog is shown above the windows it belongs above, with the control Reach where the
    // mouse meets it, while the main window is still large.
    const auto onTop = [&](const QString &dialog, const std::vector<QString> &below,
                           const QString &reach) -> testing::AssertionResult {
        TControls c;
        if (!viewer.WaitFor([&](const TControls &now) {
                c = now;
                return now.Windows.count(dialog) && now.Shows(reach);
            }))
            return testing::AssertionFailure() << dialog.toStdString() << " not shown; " << viewer.Ended().toStdString();
        if (mainSize(c) != large)
            return testing::AssertionFailure() << "the main window is no longer large; " << c.Described();
        std::vector<quint64> ids;
        for (const QString &name : below)
            ids.push_back(c.Windows.count(name) ? c.Windows.at(name) : 0);
        std::map<quint64, QString> names;
        for (const auto &[name, id] : c.Windows)
            names[id] = name;
        // The window manager stacks a window a moment after it maps, and the program learns where
        // it lies a moment after that: each look takes what the program reports then.
        testing::AssertionResult seen = testing::AssertionFailure();
        WaitUntil(
            [&] {
                const TControls now = viewer.Controls();
                if (!now.Placed(reach)) {
                    const auto window = now.Windows.find(dialog);
                    seen = testing::AssertionFailure()
                           << "the program does not report " << reach.toStdString() << " where the X server shows "
                           << dialog.toStdString() << " (" << now.Described() << " X shows it at "
                           << (window == now.Windows.end() ? QRect() : ClientOf(window->second)) << ")";
                    return false;
                }
                return bool(seen = OnTopAt(now.Windows.at(dialog), ids, now.Places.at(reach).center(), names));
            },
            kDeadline);
        return seen << " (" << dialog.toStdString() << ")";
    };

    // Each step: a control clicked (or keys pressed, "+" joined); the dialog then expected on top
    // (none: no check) with the windows below it and the control it must offer to the mouse; the
    // number of dialogs shown afterwards. Every control is clicked with the mouse, so each dialog
    // it lies on is reachable.
    struct TStep {
        const char *Do;
        const char *OnTop;
        std::vector<QString> Below;
        const char *Reach;
        int Dialogs;
    };
    const QString main = QStringLiteral("Graphics"), keyboard = QStringLiteral("Keyboard"),
                  calc = QStringLiteral("Calc");
    const struct {
        const char *What;
        std::vector<TStep> Steps;
    } scenarios[] = {
        {"the keyboard, closed by its cancel key",
         {{"edit Rotate", "Keyboard", {main}, "key Pad Cancel", 1}, {"key Pad Cancel", nullptr, {}, nullptr, 0}}},
        {"the keyboard, closed by Ctrl+C",
         {{"edit Rotate", "Keyboard", {main}, "key Pad Cancel", 1}, {"ctrl+c", nullptr, {}, nullptr, 0}}},
        {"the calculator over the keyboard",
         {{"edit Rotate", "Keyboard", {main}, "key Pad Calc", 1},
          {"key Pad Calc", "Calc", {main, keyboard}, "calc Cancel", 2},
          {"calc Cancel", nullptr, {}, nullptr, 1},
          {"key Pad Cancel", nullptr, {}, nullptr, 0}}},
        {"the keyboard's refusal message",
         {{"edit Rotate", "Keyboard", {main}, "key Pad -", 1},
          {"key Pad -", nullptr, {}, nullptr, 1},
          {"key Pad Accept", "Question", {main, keyboard}, "question OK", 2},
          // Refused: the keyboard opens again (while the main window, activated in between,
          // reloads and shrinks).
          {"question OK", nullptr, {}, nullptr, 1},
          {"key Pad Cancel", nullptr, {}, nullptr, 0}}},
        {"the calculator's error message",
         {{"edit Rotate", "Keyboard", {main}, "key Pad Calc", 1},
          {"key Pad Calc", "Calc", {main, keyboard}, "calc 8", 2},
          {"calc 8", nullptr, {}, nullptr, 2},
          {"calc /", nullptr, {}, nullptr, 2},
          {"calc 0", nullptr, {}, nullptr, 2},
          {"calc =", "Question", {main, keyboard, calc}, "question OK", 3},
          {"question OK", "Calc", {main, keyboard}, "calc Cancel", 2},
          {"calc Cancel", nullptr, {}, nullptr, 1},
          {"key Pad Cancel", nullptr, {}, nullptr, 0}}},
    };
    for (const auto &scenario : scenarios) {
        SCOPED_TRACE(scenario.What);
        ASSERT_TRUE(enlarge());
        for (const TStep &step : scenario.Steps) {
            const QString action = QLatin1String(step.Do);
            if (action.contains(u' ')) {
                ASSERT_TRUE(viewer.Click(action)) << "could not click " << step.Do << "; " << viewer.Ended().toStdString();
            } else {
                ToolOutput(QStringLiteral("xdotool"), {QStringLiteral("key"), action});
            }
            ASSERT_TRUE(viewer.WaitFor([&](const TControls &c) { return c.Dialogs() == step.Dialogs; }))
                << "not " << step.Dialogs << " dialogs after " << step.Do << "; " << viewer.Ended().toStdString();
            if (step.OnTop) {
                ASSERT_TRUE(onTop(QLatin1String(step.OnTop), step.Below, QLatin1String(step.Reach)))
                    << "after " << step.Do;
            }
        }
        EXPECT_EQ(viewer.Controls().Texts[QStringLiteral("Rotate")], QStringLiteral("5")) << "nothing was accepted";
    }
}

TEST_F(OnScreenProgram, AMoveOrResizeKeepsPlaceSizeAndViewUntilAnotherWindowWasActive)
{
    TViewerProgram &viewer = *Program;
    const QString main = QStringLiteral("Graphics");
    const auto failure = [&viewer](const char *what) {
        return testing::AssertionFailure() << what << "; " << viewer.Controls().Described() << " view "
                                           << viewer.Controls().View.toStdString() << "; " << viewer.Ended().toStdString();
    };
    ASSERT_TRUE(viewer.WaitFor([&](const TControls &c) { return !c.Loading && c.Active == main && !c.View.isEmpty(); }))
        << failure("the main window did not settle");
    const quint64 id = viewer.Controls().Windows.at(main);
    // Where the X server shows the main window, in its frame.
    testsupport::TXPlacement now;
    const auto placed = [&](const std::function<bool(const testsupport::TXPlacement &)> &as) {
        return viewer.WaitFor([&](const TControls &) {
            const auto p = testsupport::XFramedPlacement(id);
            now = p ? *p : testsupport::TXPlacement{};
            return p && as(*p);
        });
    };
    ASSERT_TRUE(placed([](const testsupport::TXPlacement &p) { return p.FrameRect().topLeft() == QPoint(0, 0); }))
        << failure("not placed where the command line asks") << " " << now.FrameRect();
    const testsupport::TXPlacement start = now;
    // One notch of the wheel over the canvas (left of the right panel) zooms in: one step, so the
    // view read once it changed is the one it keeps.
    const auto zoomIn = [&]() -> testing::AssertionResult {
        const QString before = viewer.Controls().View;
        const QPoint canvas = now.Inside.center() - QPoint(80, 0);
        ToolOutput(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(canvas.x()),
                                               QString::number(canvas.y()), QStringLiteral("click"),
                                               QStringLiteral("4")});
        if (!viewer.WaitFor([&](const TControls &c) { return c.View != before; }))
            return failure("the wheel did not zoom");
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(zoomIn());

    // Each drag as a user's: the left button pressed on the frame, moved in steps and held until
    // the program has been told its window lost the focus (the toolkit's word when the window
    // manager's grab lasts a while), then let go. The window is active again at once; place,
    // size and view stay, with no load pending, for 3 s.
    const struct {
        const char *What;
        std::function<QPoint(const testsupport::TXPlacement &)> Grip;
        QPoint By;
        std::function<QRect(const QRect &, const QPoint &)> Inside;
    } drags[] = {
        {"moved by the title bar",
         [](const testsupport::TXPlacement &p) { return QPoint(p.Inside.x() + 60, p.Inside.y() - p.Frame.top() / 2); },
         QPoint(200, 170), [](const QRect &r, const QPoint &by) { return r.translated(by); }},
        {"enlarged by the frame's bottom right corner",
         [](const testsupport::TXPlacement &p) { return p.FrameRect().bottomRight() - QPoint(2, 2); }, QPoint(100, 80),
         [](const QRect &r, const QPoint &by) { return r.adjusted(0, 0, by.x(), by.y()); }},
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.What);
        const QString view = viewer.Controls().View;
        const QRect expected = drag.Inside(now.Inside, drag.By);
        const QPoint from = drag.Grip(now);
        ASSERT_TRUE(testsupport::PressMouseAt(from));
        for (int step = 1; step <= 5; ++step) {
            testsupport::MoveMouseTo(from + QPoint(drag.By.x() * step / 5, drag.By.y() * step / 5));
            QTest::qWait(50);
        }
        const bool grabbed = viewer.WaitFor([](const TControls &c) { return c.Active.isEmpty(); });
        testsupport::ReleaseMouse();
        ASSERT_TRUE(grabbed) << failure("the window did not lose the focus while dragged");
        ASSERT_TRUE(placed([&](const testsupport::TXPlacement &p) { return p.Inside == expected; }))
            << failure("the drag did not take") << " " << now.Inside << " for " << expected;
        TControls c;
        ASSERT_TRUE(viewer.WaitFor([&](const TControls &r) {
            c = r;
            return r.Active == main && r.Places.count(QStringLiteral("window Graphics")) &&
                   r.Places.at(QStringLiteral("window Graphics")) == expected;
        })) << failure("not active again in its new place");
        EXPECT_FALSE(c.Loading) << "the return of the focus counted as an activation";
        EXPECT_EQ(c.View.toStdString(), view.toStdString()) << "the drag changed the view";
        const bool changed = WaitUntil(
            [&] {
                c = viewer.Controls();
                const auto p = testsupport::XFramedPlacement(id);
                return !viewer.Running() || c.Loading || c.View != view || !p || p->Inside != expected;
            },
            3s);
        EXPECT_FALSE(changed) << "within 3 s: " << c.Described() << " view " << c.View.toStdString() << "; X shows "
                              << testsupport::XPlacement(id).value_or(testsupport::TXPlacement{}).Inside;
    }

    // Another window clicked, then the main window's title bar: a real activation, which loads
    // the file afresh and places the window again.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.setGeometry(1150, 900, 300, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, kDeadlineMs));
    // Placed again, and the view made anew by the load.
    const auto reloaded = [&](const char *after, const QString &before) -> testing::AssertionResult {
        if (!placed([&](const testsupport::TXPlacement &p) { return p.Inside == start.Inside; }) ||
            !viewer.WaitFor([&](const TControls &c) { return !c.Loading && c.View != before; }))
            return failure("not loaded and placed again") << " after " << after << "; X shows " << now.Inside;
        return testing::AssertionSuccess();
    };
    const QString dragged = viewer.Controls().View;
    ASSERT_TRUE(testsupport::ClickAt(other.geometry().center()));
    ASSERT_TRUE(viewer.WaitFor([&](const TControls &c) { return c.Active.isEmpty(); }))
        << failure("the click on another window left the main window active");
    const auto frame = testsupport::XFramedPlacement(id);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(testsupport::ClickAt(QPoint(frame->Inside.x() + 60, frame->Inside.y() - frame->Frame.top() / 2)));
    EXPECT_TRUE(reloaded("a click on another window and back", dragged));
    ASSERT_TRUE(WaitUntil(testsupport::XPointerFree, kDeadline)) << "the window manager kept the pointer";
    other.hide();

    // The on-screen keyboard closed: the main window is activated again, and loads afresh.
    ASSERT_TRUE(zoomIn());
    const QString zoomed = viewer.Controls().View;
    ASSERT_TRUE(viewer.Click(QStringLiteral("edit Rotate"))) << failure("could not click the edit");
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return c.Dialogs() == 1; })) << failure("no keyboard");
    ASSERT_TRUE(viewer.Click(QStringLiteral("key Pad Cancel"))) << failure("could not click Cancel");
    EXPECT_TRUE(reloaded("the keyboard closed", zoomed));
}

// Tells when the window manager has dealt with every request made before: asked to move a small
// window of the test's own, it moves it only after those (it takes its requests in turn). A wait
// for something not to happen then needs no guess at how long the window manager may take.
class TWindowManagerTurn {
public:
    TWindowManagerTurn()
    {
        F_Window.setWindowTitle(QStringLiteral("Turn"));
        F_Window.setAttribute(Qt::WA_ShowWithoutActivating);
        F_Window.setGeometry(1440, 1100, 80, 40);
        F_Window.show();
    }
    testing::AssertionResult Wait()
    {
        const quint64 id = F_Window.winId();
        std::optional<testsupport::TXPlacement> before;
        if (!WaitUntil([&] { return bool(before = testsupport::XFramedPlacement(id)); }, kDeadline))
            return testing::AssertionFailure() << "the window manager did not show the test's own window";
        const int from = before->Inside.x();
        testsupport::MoveXWindow(id, QPoint(from < 1440 ? 1460 : 1420, before->FrameRect().y()));
        if (!WaitUntil(
                [&] {
                    const auto now = testsupport::XPlacement(id);
                    return now && now->Inside.x() != from;
                },
                kDeadline))
            return testing::AssertionFailure() << "the window manager did not move the test's own window";
        return testing::AssertionSuccess();
    }

private:
    QWidget F_Window;
};

// The window's placement on the X server once it holds still: in its frame, the same before and
// after the window manager has dealt with all that was asked before (the program's own placing of
// it among them), and where the program knows it (Name: its name in the program's report).
// Nothing when it does not settle in time.
std::optional<testsupport::TXPlacement> Settled(TViewerProgram &viewer, TWindowManagerTurn &turn, const QString &name,
                                                quint64 id)
{
    std::optional<testsupport::TXPlacement> settled;
    WaitUntil(
        [&] {
            const auto before = testsupport::XFramedPlacement(id);
            if (!before || !turn.Wait())
                return false;
            settled = testsupport::XFramedPlacement(id);
            return settled && settled->Inside == before->Inside && settled->Frame == before->Frame &&
                   viewer.Controls().Placed(QStringLiteral("window ") + name);
        },
        kDeadline);
    return settled;
}

// Whether the title bar shows no button left of its close button: the stretch where openbox (in
// its default theme, as the tests run it) puts the minimise and maximise buttons shows the title
// bar's background alone, every column the same. Nothing until the frame shows its close button.
std::optional<bool> NoButtonsBesideClose(const testsupport::TXPlacement &p)
{
    const QRect frame = p.FrameRect();
    const int top = frame.top() + 3;
    const QImage bar =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.right() - 59, top, 60, p.Inside.top() - 3 - top).toImage();
    const auto plain = [&bar](int from, int to) {
        for (int x = from + 1; x <= to; ++x)
            for (int y = 0; y < bar.height(); ++y)
                if (bar.pixel(x, y) != bar.pixel(from, y))
                    return false;
        return true;
    };
    // Columns 43 to 54 hold the close button, 4 to 37 the two buttons before it.
    if (bar.isNull() || plain(43, 54))
        return std::nullopt;
    return plain(4, 37);
}

TEST_F(OnScreenProgram, NoWindowCanBeMinimisedOrMaximisedAndNoRequestHidesTheMainWindow)
{
    TViewerProgram &viewer = *Program;
    const auto ended = [&viewer] { return viewer.Ended().toStdString(); };
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window did not settle; " << viewer.Controls().Described() << " " << ended();
    // What the window manager on the display lets a program ask for: openbox (through the window
    // type), metacity, xfwm4 and IceWM (through the hints) offer no minimising or maximising and
    // refuse a request to maximise; KWin offers them anyway. openbox draws no title bar without a
    // close button, and buttons in its own default theme. IceWM offers sizing by the Motif hints
    // alone, also to a window of a fixed size (which it cannot size).
    const QString manager = WindowManagerName().toLower();
    ASSERT_FALSE(manager.isEmpty()) << "no window manager runs";
    const bool openbox = manager == u"openbox";
    const bool icewm = manager.startsWith(u"icewm");
    const bool refuses = openbox || manager == u"metacity" || manager == u"xfwm4" || icewm;
    SCOPED_TRACE(manager.toStdString());
    TWindowManagerTurn turn;
    const QString hidden = QStringLiteral("_NET_WM_STATE_HIDDEN");
    const QString tall = QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT");
    const QString wide = QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ");
    const QString full = QStringLiteral("_NET_WM_STATE_FULLSCREEN");
    // Every window the program shows is shown as it was: not minimised (WM_STATE Iconic,
    // _NET_WM_STATE hidden, unmapped), not maximised or full-screen, and the window Placed (by X
    // id) with its frame where it was.
    const auto allShown = [&](quint64 placed, const QRect &frame) -> testing::AssertionResult {
        for (const auto &[name, id] : viewer.Controls().Windows) {
            const QString state = testsupport::XWmState(id);
            const QStringList states = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_STATE"));
            const auto placement = testsupport::XPlacement(id);
            if (state != u"Normal" || states.contains(hidden) || states.contains(tall) || states.contains(wide) ||
                states.contains(full) || !placement || !placement->Viewable)
                return testing::AssertionFailure()
                       << name.toStdString() << " is not shown as it was: WM_STATE " << state.toStdString()
                       << ", _NET_WM_STATE " << states.join(u' ').toStdString() << ", "
                       << (placement && placement->Viewable ? "viewable" : "not viewable");
            if (id == placed && placement->FrameRect() != frame)
                return testing::AssertionFailure() << name.toStdString() << "'s frame lies at " << placement->FrameRect()
                                                   << ", not at " << frame << " as before";
        }
        return testing::AssertionSuccess();
    };
    // Shown again soon after the window manager has dealt with the requests: a window minimised,
    // maximised or made full-screen all the same is shown again as it was.
    const auto shownAgain = [&](quint64 placed, const QRect &frame) -> testing::AssertionResult {
        if (const testing::AssertionResult turned = turn.Wait(); !turned)
            return turned;
        testing::AssertionResult shown = testing::AssertionFailure();
        WaitUntil([&] { return bool(shown = allShown(placed, frame)); }, kDeadline);
        return shown;
    };

    // Each window in turn, opened by clicks from the one before (each with the number of dialogs
    // shown after it); whether it has title-bar buttons (the keyboard has none) and offers sizing.
    const struct {
        const char *Window;
        std::vector<std::pair<const char *, int>> Open;
        bool Buttons;
        bool Sizeable;
    } windows[] = {
        {"Graphics", {}, true, true},
        {"Keyboard", {{"edit Rotate", 1}}, false, false},
        {"Calc", {{"key Pad Calc", 2}}, true, false},
        {"Question", {{"calc Cancel", 1}, {"key Pad -", 1}, {"key Pad Accept", 2}}, true, false},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(window.Window);
        const QString name = QLatin1String(window.Window);
        for (const auto &[control, dialogs] : window.Open) {
            ASSERT_TRUE(viewer.Click(QLatin1String(control))) << "could not click " << control << "; " << ended();
            ASSERT_TRUE(viewer.WaitFor([dialogs = dialogs](const TControls &c) { return c.Dialogs() == dialogs; }))
                << "not " << dialogs << " dialogs after " << control << "; " << ended();
        }
        quint64 id = 0;
        ASSERT_TRUE(viewer.WaitFor([&](const TControls &c) {
            id = c.Windows.count(name) ? c.Windows.at(name) : 0;
            return c.Placed(QStringLiteral("window ") + name);
        })) << "not shown; " << viewer.Controls().Described() << " " << ended();
        // Framed, and placed as the program places it once the window manager has framed it.
        const std::optional<testsupport::TXPlacement> frame = Settled(viewer, turn, name, id);
        ASSERT_TRUE(frame) << "not framed and placed; " << viewer.Controls().Described() << " " << ended();

        // What the window manager offers for it: closing and sizing as the frame shows them, and
        // no minimising or maximising where it lets a program ask for that.
        const QStringList actions = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        const std::string offered = "offered: " + actions.join(u' ').toStdString();
        if (refuses) {
            for (const char *action :
                 {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                EXPECT_FALSE(actions.contains(QLatin1String(action))) << offered;
        }
        if (window.Sizeable || !icewm) {
            EXPECT_EQ(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), window.Sizeable) << offered;
        }
        EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE"))) << offered;
        // A title bar, but for the keyboard under openbox, which has a bare border there.
        const bool titled = window.Buttons || !openbox;
        const int border = frame->Frame.left();
        if (titled) {
            EXPECT_GT(frame->Frame.top(), border) << "no title bar";
        } else {
            EXPECT_EQ(frame->Frame, QMargins(border, border, border, border)) << "a title bar over the border";
        }
        // (openbox and xfwm4 offer closing to every window, in the window menu: a keyboard closed
        // there cancels.)
        if (window.Buttons) {
            EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << offered;
        } else if (!openbox && manager != u"xfwm4") {
            EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << offered;
        }
        if (window.Buttons && openbox) {
            std::optional<bool> plain;
            EXPECT_TRUE(WaitUntil(
                [&] {
                    const auto now = testsupport::XFramedPlacement(id);
                    return now && (plain = NoButtonsBesideClose(*now)).has_value();
                },
                kDeadline))
                << "the frame shows no close button";
            EXPECT_TRUE(plain.value_or(true)) << "the title bar shows buttons beside its close button";
        }

        // Every way to ask the window manager to minimise the window: as a program asks (what a
        // taskbar sends too) and as a pager asks for the user. Every window is shown again, this
        // one where it was.
        const QRect before = frame->FrameRect();
        ASSERT_TRUE(testsupport::MinimizeXWindow(id));
        ASSERT_TRUE(testsupport::AskXWindowState(id, hidden));
        EXPECT_TRUE(shownAgain(id, before)) << "after the requests to minimise";
        // And to maximise it or make it full-screen, as a pager asks, and by a double click on its
        // title bar: refused, or where the window manager does it anyway, undone at once, the
        // window at its size and place.
        const QPoint bar(frame->Inside.x() + 40, frame->Inside.y() - frame->Frame.top() / 2);
        ASSERT_TRUE(testsupport::AskXWindowState(id, tall, wide));
        EXPECT_TRUE(shownAgain(id, before)) << "after the request to maximise";
        ASSERT_TRUE(testsupport::AskXWindowState(id, full));
        EXPECT_TRUE(shownAgain(id, before)) << "after the request to make it full-screen";
        if (titled) {
            ASSERT_TRUE(testsupport::DoubleClickAt(bar));
            EXPECT_TRUE(shownAgain(id, before)) << "after a double click on the title bar";
        }
        if (name == u"Graphics") {
            // Still a tool window that stays on top.
            EXPECT_TRUE(testsupport::XAtomNames(id, QStringLiteral("_NET_WM_WINDOW_TYPE"))
                            .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")));
            EXPECT_TRUE(testsupport::XAtomNames(id, QStringLiteral("_NET_WM_STATE"))
                            .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
        }
    }

    // The dialogs work on: the refusal acknowledged, the keyboard opens again, and its cancel key
    // closes it, the main window shown throughout.
    for (const auto &[control, dialogs] : {std::pair{"question OK", 1}, std::pair{"key Pad Cancel", 0}}) {
        ASSERT_TRUE(viewer.Click(QLatin1String(control))) << "could not click " << control << "; " << ended();
        ASSERT_TRUE(viewer.WaitFor([dialogs = dialogs](const TControls &c) { return c.Dialogs() == dialogs; }))
            << "not " << dialogs << " dialogs after " << control << "; " << ended();
    }
    EXPECT_TRUE(allShown(0, QRect()));
}

TEST_F(OnScreenProgram, TheKeyboardAndTheCalculatorOpenWhereTheyWereAndAMinimiseLeavesThemThere)
{
    TViewerProgram &viewer = *Program;
    const auto ended = [&viewer] { return viewer.Ended().toStdString(); };
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window did not settle; " << viewer.Controls().Described() << " " << ended();
    SCOPED_TRACE(WindowManagerName().toStdString());
    TWindowManagerTurn turn;
    // The window's frame where the X server shows it once it holds still, shown (not minimised).
    const auto frameOf = [&](const QString &name, quint64 &id) -> std::optional<QRect> {
        if (!viewer.WaitFor([&](const TControls &c) {
                id = c.Windows.count(name) ? c.Windows.at(name) : 0;
                return id && testsupport::XWmState(id) == u"Normal";
            }))
            return std::nullopt;
        const auto settled = Settled(viewer, turn, name, id);
        return settled ? std::optional(settled->FrameRect()) : std::nullopt;
    };
    const auto click = [&](const std::vector<std::pair<const char *, int>> &clicks) -> testing::AssertionResult {
        for (const auto &[control, dialogs] : clicks) {
            if (!viewer.Click(QLatin1String(control)))
                return testing::AssertionFailure() << "could not click " << control << "; " << ended();
            if (!viewer.WaitFor([dialogs = dialogs](const TControls &c) { return c.Dialogs() == dialogs; }))
                return testing::AssertionFailure() << "not " << dialogs << " dialogs after " << control << "; " << ended();
        }
        return testing::AssertionSuccess();
    };

    // Each window opened four times by clicks and closed by its cancel keys, minimised (as a
    // program asks) while it is open the second time.
    const struct {
        const char *Window;
        std::vector<std::pair<const char *, int>> Open, Close;
    } windows[] = {
        {"Keyboard", {{"edit Rotate", 1}}, {{"key Pad Cancel", 0}}},
        {"Calc", {{"edit Rotate", 1}, {"key Pad Calc", 2}}, {{"calc Cancel", 1}, {"key Pad Cancel", 0}}},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(window.Window);
        const QString name = QLatin1String(window.Window);
        std::optional<QRect> first;
        for (int time = 1; time <= 4; ++time) {
            SCOPED_TRACE("opened " + std::to_string(time) + " times");
            ASSERT_TRUE(click(window.Open));
            quint64 id = 0;
            const std::optional<QRect> frame = frameOf(name, id);
            ASSERT_TRUE(frame) << "not shown in a frame; " << viewer.Controls().Described() << " " << ended();
            if (!first)
                first = frame;
            EXPECT_EQ(*frame, *first);
            if (time == 2) {
                ASSERT_TRUE(testsupport::MinimizeXWindow(id));
                const std::optional<QRect> again = frameOf(name, id);
                ASSERT_TRUE(again) << "not shown again after a minimise; " << ended();
                EXPECT_EQ(*again, *first) << "after a minimise";
            }
            ASSERT_TRUE(click(window.Close));
        }
    }
}

// Clicks the controls in turn, each once the program shows it, with the number of dialogs shown
// after it.
testing::AssertionResult ClickThrough(TViewerProgram &viewer, const std::vector<std::pair<const char *, int>> &clicks)
{
    for (const auto &[control, dialogs] : clicks) {
        if (!viewer.Click(QLatin1String(control)))
            return testing::AssertionFailure() << "could not click " << control << "; " << viewer.Ended().toStdString();
        if (!viewer.WaitFor([dialogs = dialogs](const TControls &c) { return c.Dialogs() == dialogs; }, 20s))
            return testing::AssertionFailure() << "not " << dialogs << " dialogs after " << control << "; "
                                               << viewer.Controls().Described() << " " << viewer.Ended().toStdString()
                                               << "; " << viewer.Under(QLatin1String(control));
    }
    return testing::AssertionSuccess();
}

// How often each thread of a process has gone to sleep of its own accord (voluntary context
// switches, by thread id): once after each time it was woken for work (a timer, an event, a paint).
std::map<QString, long long> Sleeps(qint64 pid)
{
    std::map<QString, long long> sleeps;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                sleeps[task] = line.mid(24).trimmed().toLongLong();
    }
    return sleeps;
}

// The times the process's threads were woken between two readings (of the threads alive at both).
long long WakesBetween(const std::map<QString, long long> &before, const std::map<QString, long long> &after)
{
    long long wakes = 0;
    for (const auto &[task, sleeps] : after)
        if (const auto was = before.find(task); was != before.end())
            wakes += sleeps - was->second;
    return wakes;
}

// The processor seconds the process has used (user and system time, all its threads).
double ProcessorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's closing parenthesis: state is the first, utime the 12th.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    if (fields.size() < 13)
        return 0;
    return static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The program does no work for a while: none of its threads is woken within Span. Waits (until
// the deadline) for a span in which it did none, as a program that has just been busy settles
// first; the failure tells how often it was woken in the last span.
testing::AssertionResult Idle(qint64 pid, std::chrono::milliseconds span, long long allowed = 0)
{
    long long wakes = -1;
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(kDeadlineMs)) {
        const auto before = Sleeps(pid);
        QTest::qWait(static_cast<int>(span.count()));
        wakes = WakesBetween(before, Sleeps(pid));
        if (wakes <= allowed)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "woken " << wakes << " times in " << span.count() << " ms";
}

// Another program's window beside the viewer's, for the user to turn to: an xmessage window of
// the test's own, clear of the viewer's windows. Its title names the test: the window of the test
// before may not be gone yet.
class TAnotherProgram {
public:
    TAnotherProgram()
        : F_Title(QStringLiteral("Another program beside %1")
                      .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())))
    {
        F_Process.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-title"), F_Title, QStringLiteral("-geometry"),
                         QStringLiteral("300x160+1240+60"), QStringLiteral("Another program's window")});
        WaitUntil(
            [this] {
                F_Window = testsupport::XShownWindowTitled(F_Title);
                return F_Window && testsupport::XFramedPlacement(F_Window);
            },
            kDeadline);
    }
    ~TAnotherProgram()
    {
        F_Process.kill();
        F_Process.waitForFinished(kDeadlineMs);
    }
    TAnotherProgram(const TAnotherProgram &) = delete;
    TAnotherProgram &operator=(const TAnotherProgram &) = delete;

    // Its window; 0 when it was not shown.
    quint64 Window() const { return F_Window; }
    // Where the user clicks it.
    QPoint Reach() const
    {
        const auto placement = testsupport::XFramedPlacement(F_Window);
        return placement ? placement->Inside.center() : QPoint();
    }
    // Clicked where it is the top window (the window manager may have put another there).
    testing::AssertionResult Click() const
    {
        const quint64 top = F_Window ? testsupport::XTopWindowAt(Reach()) : 0;
        if (!F_Window || top != testsupport::XTopLevelOf(F_Window))
            return testing::AssertionFailure() << "0x" << std::hex << top << " covers the other program's window";
        return testing::AssertionResult(testsupport::ClickAt(Reach()));
    }
    // It is the active window, the X focus is in its window and it is the top window where the
    // user clicked it.
    testing::AssertionResult HasTheKeys() const
    {
        const quint64 active = testsupport::XActiveWindow();
        const quint64 focus = testsupport::XInputFocus();
        const quint64 frame = testsupport::XTopLevelOf(F_Window);
        if (active != F_Window)
            return testing::AssertionFailure() << "the active window is 0x" << std::hex << active
                                               << ", not the other program's 0x" << F_Window;
        if (testsupport::XTopLevelOf(focus) != frame)
            return testing::AssertionFailure() << "the X focus is on 0x" << std::hex << focus
                                               << ", not in the other program's window 0x" << F_Window;
        if (const quint64 top = testsupport::XTopWindowAt(Reach()); top != frame)
            return testing::AssertionFailure() << "0x" << std::hex << top
                                               << " covers the other program's window where it was clicked";
        return testing::AssertionSuccess();
    }

private:
    QString F_Title;
    QProcess F_Process;
    quint64 F_Window = 0;
};

// The viewer's window Name has the keys: the window manager names it active, the X focus is in it
// and the program has it as its active window; it is shown in its normal state (not minimised,
// maximised or full-screen) and lies above each of Above (the windows it was opened from).
testing::AssertionResult HasTheKeys(TViewerProgram &viewer, const QString &name, const std::vector<QString> &above = {})
{
    const TControls c = viewer.Controls();
    const auto found = c.Windows.find(name);
    if (found == c.Windows.end())
        return testing::AssertionFailure() << name.toStdString() << " is not shown; " << c.Described();
    const quint64 id = found->second;
    std::map<quint64, QString> names;
    for (const auto &[window, xid] : c.Windows)
        names[xid] = window;
    const QStringList states = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_STATE"));
    for (const char *state : {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                              "_NET_WM_STATE_FULLSCREEN"})
        if (states.contains(QLatin1String(state)))
            return testing::AssertionFailure() << name.toStdString() << " is " << state;
    if (testsupport::XWmState(id) != u"Normal")
        return testing::AssertionFailure() << name.toStdString() << " is " << testsupport::XWmState(id).toStdString();
    if (const quint64 active = testsupport::XActiveWindow(); active != id)
        return testing::AssertionFailure() << "the active window is " << Named(active, names) << ", not "
                                           << name.toStdString();
    if (const quint64 focus = testsupport::XInputFocus(); testsupport::XTopLevelOf(focus) != testsupport::XTopLevelOf(id))
        return testing::AssertionFailure() << "the X focus is on " << Named(focus, names) << ", not in "
                                           << name.toStdString();
    if (c.Active != name)
        return testing::AssertionFailure() << "the program's active window is '" << c.Active.toStdString() << "', not "
                                           << name.toStdString();
    for (const QString &lower : above)
        if (!c.Windows.count(lower) || !testsupport::XStackedAbove(id, c.Windows.at(lower)))
            return testing::AssertionFailure() << name.toStdString() << " does not lie above " << lower.toStdString();
    return testing::AssertionSuccess();
}

// Waits until the condition holds; its last failure when it does not in time. (A minute: what the
// window manager and the program do in answer to one step, without a program to start.)
testing::AssertionResult Eventually(const std::function<testing::AssertionResult()> &condition)
{
    testing::AssertionResult result = testing::AssertionFailure();
    WaitUntil([&] { return bool(result = condition()); }, 60s);
    return result;
}

// A main window left idle does no work under the window manager, whatever has the focus: none of
// the program's threads is woken for a few seconds once it has settled (a timer, a repaint or an
// exchange of events with the window manager would wake it): right after the start, with the focus
// back in an increment's edit after the keyboard closed (a blinking caret repainted the window, and
// with it the OpenGL canvas, twice a second), and while another program is active.
TEST_F(OnScreenProgram, AnIdleViewerDoesNoWork)
{
    TViewerProgram &viewer = *Program;
    TAnotherProgram other;
    ASSERT_TRUE(other.Window()) << "another program's window was not shown";
    const qint64 pid = viewer.Process.processId();
    const std::chrono::milliseconds span = 3s;
    SCOPED_TRACE(WindowManagerName().toStdString());
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window did not settle; " << viewer.Controls().Described() << " " << viewer.Ended().toStdString();
    EXPECT_TRUE(Idle(pid, span)) << "after the start";
    // (The keyboard's key is clicked once the keyboard has the keys, as the user sees it come up.)
    ASSERT_TRUE(ClickThrough(viewer, {{"edit Rotate", 1}}));
    ASSERT_TRUE(Eventually([&] { return HasTheKeys(viewer, QStringLiteral("Keyboard")); }));
    ASSERT_TRUE(ClickThrough(viewer, {{"key Pad Cancel", 0}}));
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window is not active again; " << viewer.Controls().Described();
    EXPECT_TRUE(Idle(pid, span)) << "with the focus in the edit";
    ASSERT_TRUE(other.Click());
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return c.Active.isEmpty(); })) << "the viewer stayed active";
    EXPECT_TRUE(Idle(pid, span)) << "while another program is active";
}

// A pager that asks for the main window's maximised or full-screen state again each time it goes:
// the viewer asks it off at most three times within five seconds (by the test's clock, which sees
// the requests a little late: no four within four seconds) and then leaves it, and after the next
// activation the window is back in its normal state, at its size. The processor time the viewer
// spends over each ten-second burst is printed.
TEST_F(OnScreenProgram, APagerAskingForMaximiseAgainAndAgainIsLeftTheStateAfterAFewTries)
{
    TViewerProgram &viewer = *Program;
    TAnotherProgram other;
    ASSERT_TRUE(other.Window()) << "another program's window was not shown";
    const QString manager = WindowManagerName();
    SCOPED_TRACE(manager.toStdString());
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window did not settle; " << viewer.Controls().Described() << " " << viewer.Ended().toStdString();
    const quint64 id = viewer.Controls().Windows.at(QStringLiteral("Graphics"));
    const QSize size = testsupport::XPlacement(id).value_or(testsupport::TXPlacement{}).Inside.size();
    const struct {
        const char *State;
        const char *Second;
    } bursts[] = {{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, {"_NET_WM_STATE_FULLSCREEN", ""}};
    for (const auto &burst : bursts) {
        SCOPED_TRACE(burst.State);
        const double before = ProcessorSeconds(viewer.Process.processId());
        const testsupport::TXStateBurst seen = testsupport::AskXWindowStateAgainAndAgain(
            id, QLatin1String(burst.State), QLatin1String(burst.Second), 10s);
        const double spent = ProcessorSeconds(viewer.Process.processId()) - before;
        std::cout << manager.toStdString() << ", " << burst.State << ": the pager asked " << seen.Asked
                  << " times, the viewer asked the state off " << seen.Removed.size() << " times and spent " << spent
                  << " s of processor time" << std::endl;
        ASSERT_TRUE(viewer.Running()) << viewer.Ended().toStdString();
        for (std::size_t i = 3; i < seen.Removed.size(); ++i)
            EXPECT_GE(seen.Removed[i] - seen.Removed[i - 3], 4s)
                << "asked off four times from " << seen.Removed[i - 3].count() << " ms to " << seen.Removed[i].count()
                << " ms of the burst";
        // The user turns to another program and back (as a taskbar asks): the window asks the state
        // off again.
        ASSERT_TRUE(testsupport::ActivateXWindow(other.Window()));
        ASSERT_TRUE(testsupport::ActivateXWindow(id));
        EXPECT_TRUE(Eventually([&]() -> testing::AssertionResult {
            const auto placement = testsupport::XFramedPlacement(id);
            const QStringList states = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_STATE"));
            if (states.contains(QLatin1String(burst.State)))
                return testing::AssertionFailure() << "still " << burst.State;
            if (!placement || placement->Inside.size() != size)
                return testing::AssertionFailure() << "not at its size "
                                                   << (placement ? placement->Inside : QRect());
            return testing::AssertionSuccess();
        })) << "after the next activation";
    }
}

// The viewer's dialogs through what a user does to them, under the window manager (CTest runs
// this under each of the five): each opened by clicks, then minimised (as a program asks) and
// back, another program clicked and the viewer's main window clicked again, asked to be maximised
// and made full-screen (as a pager asks), and closed; then opened and closed by each of its other
// ways. After every step: where the keys are, as the window manager names the active window, the
// X focus lies and the program knows it (the dialog, above the windows it was opened from, while
// the viewer is active; the other program, the top window where it was clicked, while it is), and
// the window it was opened from active once it closes. Keys typed into the keyboard show in its
// value. With the calculator open, the viewer is also stopped while the calculator is minimised and
// the user turns to the other program, which keeps the keys when the viewer goes on.
TEST_F(OnScreenProgram, EachDialogHasTheKeysAfterEachStepAndGivesThemBackWhenItCloses)
{
    TViewerProgram &viewer = *Program;
    TAnotherProgram other;
    ASSERT_TRUE(other.Window()) << "another program's window was not shown";
    ASSERT_TRUE(testsupport::TurnOffXKeyRepeat());
    ASSERT_TRUE(viewer.WaitFor([](const TControls &c) { return !c.Loading && c.Active == u"Graphics"; }))
        << "the main window did not settle; " << viewer.Controls().Described() << " " << viewer.Ended().toStdString();
    SCOPED_TRACE(WindowManagerName().toStdString());
    TWindowManagerTurn turn;
    testsupport::TXActiveWindowSpy spy;
    ASSERT_TRUE(spy.Started()) << "xprop -spy did not start";
    const qint64 pid = viewer.Process.processId();
    const QString main = QStringLiteral("Graphics");
    const auto windowOf = [&viewer](const QString &name) {
        const TControls c = viewer.Controls();
        return c.Windows.count(name) ? c.Windows.at(name) : quint64(0);
    };
    // The main window's title bar clicked, as the user comes back to the viewer, and the window
    // manager done with the click.
    const auto clickMain = [&]() -> testing::AssertionResult {
        const auto frame = testsupport::XFramedPlacement(windowOf(main));
        if (!frame)
            return testing::AssertionFailure() << "the main window is not shown";
        if (!testsupport::ClickAt(
                QPoint(frame->Inside.x() + 60, frame->Inside.y() - std::max(1, frame->Frame.top() / 2))))
            return testing::AssertionFailure() << "could not click the main window's title bar";
        if (!turn.Wait() || !WaitUntil(testsupport::XPointerFree, kDeadline))
            return testing::AssertionFailure() << "the window manager kept the pointer after a click on the title bar";
        return testing::AssertionSuccess();
    };
    const auto typed = [&](const QString &keys, const QString &shown) -> testing::AssertionResult {
        if (!testsupport::PressKeys(keys))
            return testing::AssertionFailure() << "could not type " << keys.toStdString();
        if (!viewer.WaitFor(
                [&](const TControls &c) {
                    return c.Texts.count(QStringLiteral("Keyboard")) && c.Texts.at(QStringLiteral("Keyboard")) == shown;
                },
                60s))
            return testing::AssertionFailure() << "the keyboard does not show " << shown.toStdString() << " after "
                                               << keys.toStdString() << ": '"
                                               << viewer.Controls().Texts[QStringLiteral("Keyboard")].toStdString() << "'";
        return testing::AssertionSuccess();
    };
    // A way to close a dialog: a control clicked or keys pressed ("+" joined), and the dialogs
    // shown afterwards.
    struct TClose {
        const char *Do;
        int Dialogs;
    };
    const auto close = [&](const TClose &how) -> testing::AssertionResult {
        const QString action = QLatin1String(how.Do);
        if (action.contains(u' '))
            return ClickThrough(viewer, {{how.Do, how.Dialogs}});
        if (!testsupport::PressKeys(action))
            return testing::AssertionFailure() << "could not press " << how.Do;
        if (!viewer.WaitFor([&](const TControls &c) { return c.Dialogs() == how.Dialogs; }))
            return testing::AssertionFailure() << "not " << how.Dialogs << " dialogs after " << how.Do << "; "
                                               << viewer.Controls().Described();
        return testing::AssertionSuccess();
    };
    const struct {
        const char *Window;
        std::vector<std::pair<const char *, int>> Open;
        // The windows it lies above, the window that has the keys once it is closed, and the
        // clicks that close what is still open then.
        std::vector<QString> Above;
        const char *Back;
        std::vector<std::pair<const char *, int>> Done;
        std::vector<TClose> Closes;
    } dialogs[] = {
        {"Keyboard", {{"edit Rotate", 1}}, {main}, "Graphics", {},
         {{"key Pad Cancel", 0}, {"ctrl+c", 0}, {"Return", 0}}},
        {"Calc", {{"edit Rotate", 1}, {"key Pad Calc", 2}}, {main, QStringLiteral("Keyboard")}, "Keyboard",
         {{"key Pad Cancel", 0}},
         {{"calc Cancel", 1}, {"Escape", 1}, {"alt+F4", 1}, {"calc Accept", 1}}},
        // A refusal (it has no Cancel button); it closes the keyboard too, which opens again.
        {"Question", {{"edit Rotate", 1}, {"key Pad -", 1}, {"key Pad Accept", 2}}, {main, QStringLiteral("Keyboard")},
         "Keyboard", {{"key Pad Cancel", 0}},
         {{"question OK", 1}, {"Escape", 1}, {"alt+F4", 1}}},
    };
    for (const auto &dialog : dialogs) {
        const QString name = QLatin1String(dialog.Window);
        for (const TClose &how : dialog.Closes) {
            SCOPED_TRACE(std::string(dialog.Window) + ", closed by " + how.Do);
            const bool journey = &how == &dialog.Closes.front();
            ASSERT_TRUE(ClickThrough(viewer, dialog.Open));
            ASSERT_TRUE(Eventually([&] { return HasTheKeys(viewer, name, dialog.Above); })) << "opened";
            const bool keyboard = name == u"Keyboard";
            if (journey) {
                if (keyboard) {
                    ASSERT_TRUE(typed(QStringLiteral("7"), QStringLiteral("7")));
                }
                // Minimised and back.
                ASSERT_TRUE(testsupport::MinimizeXWindow(windowOf(name)));
                ASSERT_TRUE(turn.Wait());
                EXPECT_TRUE(Eventually([&] { return HasTheKeys(viewer, name, dialog.Above); }))
                    << "after a minimise";
                if (keyboard) {
                    EXPECT_TRUE(typed(QStringLiteral("8"), QStringLiteral("78")));
                }
                // Another program clicked: it has the keys and keeps them; the viewer clicked
                // again: the dialog has them back, above the main window.
                spy.Take();
                ASSERT_TRUE(other.Click());
                EXPECT_TRUE(Eventually([&] { return other.HasTheKeys(); })) << "the other program clicked";
                ASSERT_TRUE(turn.Wait());
                EXPECT_TRUE(other.HasTheKeys()) << "a moment after the other program was clicked";
                for (const quint64 made : spy.Take())
                    EXPECT_TRUE(made == other.Window() || made == 0)
                        << "0x" << std::hex << made << " was made active after the other program was clicked";
                ASSERT_TRUE(clickMain());
                EXPECT_TRUE(Eventually([&] { return HasTheKeys(viewer, name, dialog.Above); }))
                    << "the viewer clicked again";
                if (keyboard) {
                    EXPECT_TRUE(typed(QStringLiteral("9"), QStringLiteral("789")));
                }
                // Asked to be maximised and made full-screen, as a pager asks.
                ASSERT_TRUE(testsupport::AskXWindowState(windowOf(name), QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                         QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
                ASSERT_TRUE(testsupport::AskXWindowState(windowOf(name), QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
                ASSERT_TRUE(turn.Wait());
                EXPECT_TRUE(Eventually([&] { return HasTheKeys(viewer, name, dialog.Above); }))
                    << "after the requests to maximise it and make it full-screen";
            }
            if (journey && name == u"Calc") {
                // The viewer busy (stopped) while the calculator is minimised and the user turns
                // to the other program, for longer than the viewer takes to answer a minimise at
                // once; once the viewer has gone on and answered, the other program still has the
                // keys and no window of the viewer's was made active after it. Back in the
                // viewer, the calculator has them.
                spy.Take();
                ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGSTOP), 0);
                const bool minimised = testsupport::MinimizeXWindow(windowOf(name));
                const bool clicked = other.Click();
                WaitUntil([] { return false; }, 2500ms);
                ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGCONT), 0);
                ASSERT_TRUE(minimised && clicked);
                ASSERT_TRUE(Idle(pid, 1s)) << "the viewer did not settle";
                ASSERT_TRUE(turn.Wait());
                EXPECT_TRUE(other.HasTheKeys()) << "once the busy viewer went on";
                const std::vector<quint64> made = spy.Take();
                const auto turned = std::find(made.begin(), made.end(), other.Window());
                EXPECT_NE(turned, made.end()) << "the other program was not made active";
                for (auto after = turned; after != made.end(); ++after)
                    EXPECT_TRUE(*after == other.Window() || *after == 0)
                        << "0x" << std::hex << *after << " was made active after the other program";
                ASSERT_TRUE(clickMain());
                EXPECT_TRUE(Eventually([&] { return HasTheKeys(viewer, name, dialog.Above); }))
                    << "the viewer clicked again after it was busy";
            }
            ASSERT_TRUE(close(how));
            EXPECT_TRUE(Eventually([&] { return HasTheKeys(viewer, QLatin1String(dialog.Back)); })) << "closed";
            ASSERT_TRUE(ClickThrough(viewer, dialog.Done));
        }
    }
}

TEST_F(OnScreen, EachDisplayModeShowsTheTubeWhereTheViewPutsIt)
{
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    auto windows = StartLumetra(DefaultGraphicsSetup({}, folders.ProgramFolder()));
    TForm_Graphics &form = windows->Graphics();
    auto *viewer = qobject_cast<TqzvglViewer *>(form.Viewer());
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kDeadlineMs));
    ASSERT_TRUE(WaitUntil([&] { return form.Tube().ShapeData().XYZRows().ObjectCount() == 5; }, kDeadline))
        << "the hand-over file was not loaded";
    ASSERT_FALSE(viewer->GLFailed());
    ASSERT_TRUE(WaitUntil([&] { return !form.DelayLoadPending(); }, kDeadline));

    TqzvglVectorEngine &engine = form.VectorEngine();
    // Once a frame failed to come, no later change waits for one again: a fault costs one wait.
    bool drawing = true;
    auto frameAfter = [&](const std::function<void()> &change) {
        const int before = viewer->FramesDrawn();
        change();
        if (drawing)
            drawing = WaitUntil([&] { return viewer->FramesDrawn() > before; }, kDeadline);
        EXPECT_TRUE(drawing) << "no frame drawn";
        return viewer->grabFramebuffer();
    };
    // The middle of each straight of the centreline, in pixels.
    auto straightMiddles = [&] {
        std::vector<QPoint> points;
        const TqzvglXYZDataRowList &rows = form.Tube().ShapeData().XYZRows();
        for (int k = 0; k + 1 < rows.ObjectCount(); ++k) {
            int x = 0, y = 0;
            engine.WorldToScreen(x, y, (rows.Objects(k)->X() + rows.Objects(k + 1)->X()) / 2,
                                 (rows.Objects(k)->Y() + rows.Objects(k + 1)->Y()) / 2);
            points.emplace_back(x, y);
        }
        return points;
    };

    QImage previous;
    for (int mode = 0; mode < 5; ++mode) {
        const QImage frame = frameAfter([&] { form.cbDisplayMode->setCurrentIndex(mode == 0 ? 4 : mode); });
        const QImage shown = mode == 0 ? frameAfter([&] { form.cbDisplayMode->setCurrentIndex(0); }) : frame;
        ASSERT_FALSE(shown.isNull());
        for (const QPoint &p : straightMiddles())
            EXPECT_GT(LitAround(shown, p.x(), p.y(), 4), 0) << "mode " << mode << " at " << p.x() << "," << p.y();
        EXPECT_TRUE(Black(shown.pixelColor(2, 2))) << "mode " << mode;
        EXPECT_TRUE(Black(shown.pixelColor(shown.width() - 3, shown.height() - 3))) << "mode " << mode;
        if (!previous.isNull()) {
            EXPECT_NE(shown, previous) << "mode " << mode << " looks like the one before";
        }
        previous = shown;
    }

    // A wheel notch over the canvas zooms once: the canvas takes it, the window does not again.
    const int history = engine.PreviousViews().ObjectCount();
    const QPointF centre(viewer->width() / 2.0, viewer->height() / 2.0);
    QWheelEvent notch(centre, viewer->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &notch);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), history + 1);

    form.CheckBox1_ContinuousButtons->setChecked(false);
    const QImage turned = frameAfter([&] { QTest::mouseClick(form.BitBtn_PitchUp, Qt::LeftButton); });
    EXPECT_NE(turned, previous) << "a pitch step changes the frame";
    form.close();
}

// The viewer started in this process over a hand-over file of five points (with the outside tools
// the test needs): its main window shown, active and with no reload pending.
testing::AssertionResult StartSettled(const uitest::TScopedViewerFolders &folders,
                                      std::unique_ptr<TLumetraWindows> &windows)
{
    if (const char *missing = testsupport::MissingXTools())
        return testing::AssertionFailure() << missing << " (scripts/deps.sh installs it)";
    if (!uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)))
        return testing::AssertionFailure() << "the hand-over file was not written";
    windows = StartLumetra(DefaultGraphicsSetup({}, folders.ProgramFolder()));
    TForm_Graphics &form = windows->Graphics();
    if (!QTest::qWaitForWindowExposed(&form, kDeadlineMs))
        return testing::AssertionFailure() << "the main window was not shown";
    if (!WaitUntil([&] { return QApplication::activeWindow() == &form && !form.DelayLoadPending(); }, kDeadline))
        return testing::AssertionFailure() << "the main window did not settle";
    return testing::AssertionSuccess();
}

TEST_F(OnScreen, TheColourDialogOpensAboveTheMainWindowAtNearlyTheScreensSizeAndItsCancelClosesIt)
{
    uitest::TScopedViewerFolders folders;
    std::unique_ptr<TLumetraWindows> windows;
    ASSERT_TRUE(StartSettled(folders, windows));
    TForm_Graphics &form = windows->Graphics();
    // Enlarged through the window system as a user drags it.
    const QSize large(1598, 1175);
    PlaceAtTopLeft(form.winId(), large);
    ASSERT_TRUE(WaitUntil([&] { return form.size() == large; }, kDeadline)) << "the main window was not enlarged";

    // Shown as exec() shows it, without running its loop here.
    TqzvglDialog_ACIColor &dialog = *form.ACIDialog().Dialog();
    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == u"Cancel")
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    dialog.setResult(QDialog::Accepted);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
    const QPoint reach = cancel->mapToGlobal(cancel->rect().center());
    testing::AssertionResult seen = testing::AssertionFailure();
    WaitUntil([&] { return bool(seen = OnTopAt(dialog.winId(), {form.winId()}, reach)); }, kDeadline);
    EXPECT_TRUE(seen);
    EXPECT_EQ(form.size(), large);
    ASSERT_TRUE(testsupport::ClickAt(reach));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }, kDeadline)) << "its Cancel did not close it";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.hide();
    form.close();
}

// The colour dialog is a fixed dialog under the window manager (CTest runs this under each of the
// five): its size hints give its fixed size as both the minimum and the maximum (KWin offers
// sizing and maximising to any dialog without them), the window manager offers no maximising (nor
// sizing, but IceWM, which offers it by the Motif hints alone), and asked to maximise it or make
// it full-screen as a pager asks, it is back at its size at once.
// Waits until the window no longer shows State and its inside is at Size on the X server (and
// Also holds, when given).
testing::AssertionResult BackWithoutTheState(quint64 id, const char *state, const QSize &size,
                                             const std::function<bool()> &also = {})
{
    QStringList states;
    std::optional<testsupport::TXPlacement> placement;
    if (WaitUntil(
            [&] {
                states = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_STATE"));
                placement = testsupport::XFramedPlacement(id);
                return !states.contains(QLatin1String(state)) && placement && placement->Inside.size() == size &&
                       (!also || also());
            },
            kDeadline))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << states.join(u' ').toStdString() << ", at "
                                       << (placement ? placement->Inside : QRect());
}

TEST_F(OnScreen, TheColourDialogIsAFixedDialogNeverLeftMaximisedOrFullScreen)
{
    uitest::TScopedViewerFolders folders;
    std::unique_ptr<TLumetraWindows> windows;
    ASSERT_TRUE(StartSettled(folders, windows));
    TForm_Graphics &form = windows->Graphics();
    const QString manager = WindowManagerName().toLower();
    SCOPED_TRACE(manager.toStdString());
    TqzvglDialog_ACIColor &dialog = *form.ACIDialog().Dialog();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
    const quint64 id = dialog.winId();
    const QSize size(445, 370);
    TWindowManagerTurn turn;
    ASSERT_TRUE(turn.Wait());
    const QString hints = ToolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                               QStringLiteral("WM_NORMAL_HINTS")});
    for (const char *bound : {"program specified minimum size:", "program specified maximum size:"})
        EXPECT_EQ(NumbersAfter(hints, QLatin1String(bound)), (QList<int>{size.width(), size.height()}))
            << hints.toStdString();
    const QStringList actions = testsupport::XAtomNames(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")) ||
                 actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")))
        << actions.join(u' ').toStdString();
    if (!manager.startsWith(u"icewm")) {
        EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << actions.join(u' ').toStdString();
    }
    for (const auto &[asked, second] : {std::pair{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
                                        std::pair{"_NET_WM_STATE_FULLSCREEN", ""}}) {
        const char *state = asked;
        ASSERT_TRUE(testsupport::AskXWindowState(id, QLatin1String(state), QLatin1String(second)));
        ASSERT_TRUE(turn.Wait());
        EXPECT_TRUE(BackWithoutTheState(id, state, size)) << "asked for " << state;
    }
    dialog.hide();
    form.close();
}

// A maximised or full-screen state the viewer asks off is not drawn: while a pager asks for it again
// and again, the main window (its picture and the composing of its OpenGL view) is drawn at its own
// size alone until it leaves the state to the window manager, and at its own size again once the
// user has turned to another window and back. (openbox takes no such request for it.)
TEST_F(OnScreen, AStateAskedOffIsNeverDrawn)
{
    uitest::TScopedViewerFolders folders;
    std::unique_ptr<TLumetraWindows> windows;
    ASSERT_TRUE(StartSettled(folders, windows));
    TForm_Graphics &form = windows->Graphics();
    SCOPED_TRACE(WindowManagerName().toStdString());
    auto *view = form.findChild<QOpenGLWidget *>();
    ASSERT_NE(view, nullptr);
    QWidget another;
    another.setWindowTitle(QStringLiteral("Another"));
    another.setGeometry(1300, 900, 200, 100);
    another.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&another, kDeadlineMs));
    TWindowManagerTurn turn;
    ASSERT_TRUE(turn.Wait());
    ASSERT_TRUE(testsupport::ActivateXWindow(form.winId()));
    const QSize size = form.size();
    // When (from the burst's start) the window was drawn, and at which size.
    std::vector<std::pair<std::chrono::milliseconds, QSize>> drawn;
    auto start = std::chrono::steady_clock::now();
    const QMetaObject::Connection composing = QObject::connect(view, &QOpenGLWidget::aboutToCompose, [&] {
        drawn.emplace_back(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start),
                           form.size());
    });
    const quint64 id = form.winId();
    for (const auto &[asked, second] : {std::pair{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
                                        std::pair{"_NET_WM_STATE_FULLSCREEN", ""}}) {
        const char *state = asked;
        SCOPED_TRACE(state);
        drawn.clear();
        // (The burst's clock starts after this one: a drawing it tells of as before a removal was.)
        start = std::chrono::steady_clock::now();
        auto burst = std::async(std::launch::async, [id, state, second = second] {
            return testsupport::AskXWindowStateAgainAndAgain(id, QLatin1String(state), QLatin1String(second), 3s);
        });
        ASSERT_TRUE(WaitUntil([&] { return burst.wait_for(0s) == std::future_status::ready; }, kDeadline));
        const testsupport::TXStateBurst seen = burst.get();
        if (!seen.Removed.empty())
            for (const auto &[at, inSize] : drawn)
                if (at <= seen.Removed.back()) {
                    EXPECT_EQ(inSize, size) << "drawn at " << at.count() << " ms, the state last asked off at "
                                            << seen.Removed.back().count() << " ms";
                }
        // The user turns to another window and back: the state is asked off, and the window drawn
        // at its own size.
        ASSERT_TRUE(testsupport::ActivateXWindow(another.winId()));
        ASSERT_TRUE(testsupport::ActivateXWindow(id));
        EXPECT_TRUE(BackWithoutTheState(id, state, size, [&] {
            return form.size() == size && !drawn.empty() && drawn.back().second == size;
        })) << "not drawn again at its size, " << drawn.size() << " times drawn";
    }
    QObject::disconnect(composing);
    form.close();
}

TEST_F(OnScreen, AHeldPanButtonStepsAtItsRateAndAQuickClickStepsOnce)
{
    // The window's timers run on a clock the test advances: the rate is the window's own,
    // whatever else the machine does.
    TManualClock clock;
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    TGraphicsSetup setup = DefaultGraphicsSetup({}, folders.ProgramFolder());
    setup.Clock = &clock;
    auto windows = StartLumetra(std::move(setup));
    TForm_Graphics &form = windows->Graphics();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kDeadlineMs));
    // Activated first, so no later activation starts another load among the steps.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &form; }, kDeadline)) << "never activated";
    clock.Advance(TForm_Graphics::kDelayLoad);
    ASSERT_EQ(form.Tube().ShapeData().XYZRows().ObjectCount(), 5) << "the hand-over file was not loaded";
    ASSERT_FALSE(form.DelayLoadPending());

    // Steps made so far, read from the view's centre: each step moves it by the pan distance.
    const double origin = form.VectorEngine().CurrentView().YCentre();
    const double distance = form.GetPanDistance();
    ASSERT_GT(distance, 0);
    auto steps = [&] {
        return static_cast<int>(std::lround(std::abs(form.VectorEngine().CurrentView().YCentre() - origin) / distance));
    };
    const std::chrono::milliseconds step = TForm_Graphics::kHeldStep;
    const std::chrono::milliseconds ms(1);

    // Held: the first step one interval after the press, then one every interval; let go, the
    // step already asked for, then nothing.
    QTest::mousePress(form.BitBtn_PanUp, Qt::LeftButton);
    clock.Advance(step - ms);
    EXPECT_EQ(steps(), 0) << "a step before the delay";
    clock.Advance(ms);
    EXPECT_EQ(steps(), 1);
    clock.Advance(9 * step);
    EXPECT_EQ(steps(), 10) << "one step an interval while held";
    QTest::mouseRelease(form.BitBtn_PanUp, Qt::LeftButton);
    clock.Advance(3 * step);
    EXPECT_EQ(steps(), 11);
    EXPECT_FALSE(form.AnyTimerRunning()) << "the button went on stepping after it was let go";

    // A quick click: exactly one step, after the delay.
    QTest::mouseClick(form.BitBtn_PanUp, Qt::LeftButton);
    clock.Advance(step - ms);
    EXPECT_EQ(steps(), 11);
    clock.Advance(ms);
    EXPECT_EQ(steps(), 12);
    clock.Advance(4 * step);
    EXPECT_EQ(steps(), 12);
    EXPECT_FALSE(form.AnyTimerRunning());
    form.close();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_noDisplay = testsupport::ChooseDisplayPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    if (!g_noDisplay)
        g_noDisplay = testsupport::CheckGLDisplay();
    return RUN_ALL_TESTS();
}
