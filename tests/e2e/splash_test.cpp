// The splash window under the window manager (CTest runs it under openbox, metacity, xfwm4, KWin and
// IceWM on a 1920 x 1200 screen), with a viewer from an earlier session open over its place (a
// stay-on-top tool window). At start the splash lies centred across the screen, one third down,
// above the viewer (where the window manager shows it: KWin hides it while the calculator is not
// the active program), and so once the user has clicked the calculator's main window; it never
// takes the focus. The version window ("Version Information", "Show Splash") opens at the
// same place above the viewer, each time, and its Close button closes it.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/splash.h"
#include "pivora/ui/startup.h"
#include "platform/programstarter.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/xwindows.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

// The splash's size, and where its top left corner belongs on the screen: centred across, a third down.
constexpr QSize kSplashSize(498, 343);
QPoint SplashPlace()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.width() / 2 - kSplashSize.width() / 2, screen.height() / 3 - kSplashSize.height() / 2};
}

class Splash : public testsupport::TXDisplayTest {
protected:
    void SetUp() override
    {
        testsupport::TXDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A viewer an earlier session started, with the part it was handed, placed by its top right
        // corner so that it covers the splash's place.
        F_Folders.WriteFile("home/.local/share/Pivora/lumetra.dat",
                            "\r\n$pnum T-1\r\n\r\n$unit M\r\n\r\n$mxyz 3\r\n0.0 0.0 0.0 0.0\r\n"
                            "100.0 0.0 0.0 50.0\r\n100.0 100.0 0.0 0.0\r\n\r\n$pvar 1\r\nTBDI 20.0\r\n\r\n");
        const QRect place(SplashPlace(), kSplashSize);
        const QPoint corner = place.topRight() + QPoint(100, -100);
        F_Viewer.Start(platform::SiblingProgramPath(QStringLiteral("lumetra")),
                       {QStringLiteral("alignment=1"), QStringLiteral("x=%1").arg(corner.x()),
                        QStringLiteral("y=%1").arg(corner.y())},
                       F_Folders.AppData());
        ASSERT_TRUE(F_Viewer.Started.Started()) << "the viewer did not start";
        QRect viewer;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::vector<testsupport::TShownWindow> shown = testsupport::ShownWindows(F_Viewer.Started.Pid);
                F_ViewerWindow = shown.size() == 1 ? shown.front().Id : 0;
                const auto placed = F_ViewerWindow ? testsupport::XFramedPlacement(F_ViewerWindow) : std::nullopt;
                viewer = placed ? placed->FrameRect() : QRect();
                return viewer.contains(place);
            },
            60s))
            << "the viewer is not shown over the splash's place " << testing::PrintToString(place) << "; it is at "
            << testing::PrintToString(viewer);
        ASSERT_TRUE(F_Spy.Started()) << "xprop -spy did not start";
    }

    void TearDown() override
    {
        if (F_Program) {
            F_Program->Main().Part().RememberSavedData();
            F_Program->Main().close();
            F_Program.reset();
        }
    }

    // Pivora started as its program starts it, the splash at start included; its display timer
    // waits for the test.
    pivora::TSplashV *Start()
    {
        F_Program = pivora::StartPivora({"pivora"}, {nullptr, nullptr, nullptr, true});
        auto *splash = F_Program->Main().findChild<pivora::TSplashV *>();
        if (splash)
            splash->Timer_PauseOnScreen->stop();
        return splash;
    }

    // Why the window is not shown at the splash's place above the viewer and every other window
    // there; empty when it is.
    // A window the window manager hides while the program is not the active one is no fault
    // then (KWin shows a program's tool windows only while the program is active; an in-process
    // start may not be made active, as its user time is the test's).
    std::string NotInPlace(const QWidget &window, bool mayHideWhileInactive = false) const
    {
        const std::optional<testsupport::TXPlacement> shown = testsupport::XPlacement(window.winId());
        if (mayHideWhileInactive && testsupport::XWmState(window.winId()) == QLatin1String("Iconic") &&
            QGuiApplication::applicationState() != Qt::ApplicationActive)
            return {};
        if (!shown || !shown->Viewable)
            return "not shown";
        const QRect frame = shown->FrameRect();
        if (frame.topLeft() != SplashPlace() || shown->Inside.size() != kSplashSize)
            return "at " + testing::PrintToString(frame) + ", not at " +
                   testing::PrintToString(QRect(SplashPlace(), kSplashSize));
        if (!testsupport::XStackedAbove(window.winId(), F_ViewerWindow))
            return "under the viewer";
        const quint64 top = testsupport::XTopWindowAt(frame.center());
        if (top != testsupport::XTopLevelOf(window.winId()))
            return QStringLiteral("under window 0x%1 at its centre").arg(top, 0, 16).toStdString();
        return {};
    }

    // The window comes to its place above the viewer, and stays there for a second (a window
    // manager may restack it while it shows the main window).
    void ExpectInPlace(const QWidget &window, const char *what, bool mayHideWhileInactive = false) const
    {
        std::string why;
        EXPECT_TRUE(WaitUntil([&] { return (why = NotInPlace(window, mayHideWhileInactive)).empty(); }, 30s))
            << what << ": " << why;
        if (!why.empty())
            return;
        EXPECT_FALSE(WaitUntil([&] { return !(why = NotInPlace(window, mayHideWhileInactive)).empty(); }, 1s))
            << what << ", a moment later: " << why;
    }

    testsupport::TScopedProgramFolders F_Folders;
    testsupport::TKeptStarter F_Viewer;
    quint64 F_ViewerWindow = 0;
    testsupport::TXActiveWindowSpy F_Spy;
    std::unique_ptr<pivora::TPivoraProgram> F_Program;
};

TEST_F(Splash, AtStartLiesAtItsPlaceAboveTheViewer)
{
    pivora::TSplashV *splash = Start();
    ASSERT_TRUE(splash) << "no splash at start";
    ExpectInPlace(*splash, "the splash at start", true);

    // The user clicks the calculator's main window, where neither the splash nor the viewer lies.
    const pivora::TForm_Main &w = F_Program->Main();
    std::optional<testsupport::TXPlacement> main;
    ASSERT_TRUE(WaitUntil([&] { return (main = testsupport::XFramedPlacement(w.winId())).has_value(); }, 30s))
        << "the calculator's window is not shown in a frame";
    EXPECT_TRUE(testsupport::ClickAt(main->FrameRect().bottomLeft() + QPoint(40, -40)));
    EXPECT_TRUE(WaitUntil([&] { return testsupport::XActiveWindow() == w.winId(); }, 30s))
        << "the click did not activate the calculator";
    ExpectInPlace(*splash, "the splash after a click on the calculator");

    const quint64 window = splash->winId();
    splash->Timer_PauseOnScreenTimer();
    EXPECT_TRUE(WaitUntil([&] { return !testsupport::XPlacement(window).value_or(testsupport::TXPlacement{}).Viewable; }, 30s))
        << "the splash stays on the screen after its time";
    const std::vector<quint64> made = F_Spy.Take();
    EXPECT_EQ(std::count(made.begin(), made.end(), window), 0) << "the splash was made the active window";
}

TEST_F(Splash, VersionWindowOpensAtItsPlaceAboveTheViewerEachTime)
{
    pivora::TSplashV *splash = Start();
    ASSERT_TRUE(splash) << "no splash at start";
    splash->Timer_PauseOnScreenTimer();
    pivora::TForm_Main &w = F_Program->Main();
    QAction *version = w.findChild<QAction *>(QStringLiteral("Action_VersionInformation"));
    ASSERT_TRUE(version);
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        testsupport::TModalWatch watch(
            [&](QDialog *dialog) {
                EXPECT_EQ(dialog, splash);
                ExpectInPlace(*dialog, "the version window");
                // Closed by a click on its Close button.
                const std::optional<testsupport::TXPlacement> shown = testsupport::XPlacement(dialog->winId());
                const QPushButton *close = splash->sButton_Close;
                ASSERT_TRUE(shown && close->isVisible()) << "no Close button to click";
                EXPECT_TRUE(testsupport::ClickAt(shown->Inside.topLeft() + close->mapTo(splash, close->rect().center())));
                EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }, 30s)) << "Close did not close it";
            },
            120s, QStringLiteral("the version window"));
        // The user works in the calculator's window when the command comes.
        EXPECT_TRUE(testsupport::ActivateXWindow(w.winId()));
        version->trigger();
        EXPECT_TRUE(watch.Acted());
    }
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
