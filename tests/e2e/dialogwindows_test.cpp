// The calculator's boxes and dialogs under the window manager, with the real viewer up and another
// program's window under the calculator's (CTest runs it under each common window manager).
// - The focus after they close: the user saves over a file (Ctrl+S, Enter, "y" in the replace
//   question), opens a file with the save question first (Ctrl+O, "n", the name and Enter) and
//   clears the part with both of New's questions (Ctrl+N, Enter, "n"), twenty times each, all by
//   keys through the X server. After each command the calculator's main window is the active one
//   again, and neither the other program's window nor the viewer was ever made active meanwhile:
//   the user's next keys reach the calculator, and the viewer does not reload.
// - Their places: each dialog kept between showings opens four times at the same place, and the
//   clipboard list comes back where it was after a minimise (at once, or with the main window
//   where the window manager minimises both).
// - Each kind of box through what a user does with a window: opened, minimised, another program
//   clicked and the calculator again, a maximise request, closed by each of its ways.
// - Another program the user turns to while a box is open keeps the focus, also where the
//   calculator sees the focus changes late, and where it closes the box (the user's answer) late.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/xwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using testsupport::PressKeys;
using testsupport::TModalWatch;
using testsupport::WaitUntil;

namespace {

constexpr int kRounds = 20;

class PivoraDialogs : public testsupport::TXDisplayTest {
protected:
    void SetUp() override
    {
        testsupport::TXDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Another program's window, which the calculator's main window then covers.
        // A title of its own: the window of the program the test before started may not be gone yet.
        const QString title =
            QStringLiteral("Another program beside %1")
                .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        F_Other.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), title,
                                                   QStringLiteral("-geometry"), QStringLiteral("1400x1000+40+40"),
                                                   QStringLiteral("Another program's window")});
        ASSERT_TRUE(WaitUntil(
            [&] { return (F_OtherWindow = testsupport::XShownWindowTitled(title)) != 0; },
            60s))
            << "another program's window was not shown";

        F_Program = pivora::StartPivora({"pivora"}, {nullptr, nullptr, &F_Starter, false});
        pivora::TForm_Main &w = Main();
        // Framed, and the window knows its frame (the viewer is placed by it).
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto main = testsupport::XFramedPlacement(w.winId());
                return main && w.frameGeometry() == main->FrameRect();
            },
            60s))
            << "the calculator's window is not shown in a frame";
        w.Part().EditLRACell(1, 1, "100");
        w.Part().EditLRACell(1, 3, "90");
        w.Part().EditLRACell(1, 4, "50");
        w.ShowLumetra();
        ASSERT_TRUE(F_Starter.Started.Started()) << "the viewer was not started";
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::vector<testsupport::TShownWindow> shown = testsupport::ShownWindows(F_Starter.Started.Pid);
                F_Viewer = shown.size() == 1 ? shown.front().Id : 0;
                return F_Viewer != 0 && testsupport::XFramedPlacement(F_Viewer).has_value();
            },
            60s))
            << "the viewer is not shown";
        // The viewer at the calculator's top right corner once it has loaded and placed itself (a
        // second after it came up), then the user back in the calculator.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto main = testsupport::XFramedPlacement(w.winId());
                const auto viewer = testsupport::XFramedPlacement(F_Viewer);
                return main && viewer && viewer->FrameRect().topRight() == main->FrameRect().topRight();
            },
            60s))
            << "the viewer did not place itself at the calculator's top right corner";
        ASSERT_TRUE(testsupport::ActivateXWindow(w.winId()));
        ASSERT_TRUE(WaitUntil([&] { return Active(); }, 10s)) << "the calculator did not become active";
        ASSERT_TRUE(F_Spy.Started()) << "xprop -spy did not start";
        F_Spy.Take();
    }

    void TearDown() override
    {
        if (F_Program) {
            Main().Part().RememberSavedData();
            Main().close();
            F_Program.reset();
        }
        F_Other.kill();
        F_Other.waitForFinished(10000);
    }

    pivora::TForm_Main &Main() const { return F_Program->Main(); }

    // The calculator's main window is the active window, and the program knows it.
    bool Active() const
    {
        return testsupport::XActiveWindow() == Main().winId() &&
               QGuiApplication::applicationState() == Qt::ApplicationActive && Main().isActiveWindow();
    }

    // After a command: the main window active again, and no other program's made active meanwhile.
    // A failed round gives the focus back itself, so the next round starts as the user would.
    // Three rounds of New's confirmation (Clear All Data on a changed part): each waits until the
    // box is active, lets Act do what the user does meanwhile, then brings the calculator back as
    // the window manager does it (the box in the main window's place, with the keys) and closes the
    // box; the main window has the focus back.
    void ThroughNewsConfirmation(const std::function<void(QDialog *)> &act)
    {
        QAction *clear = Main().findChild<QAction *>(QStringLiteral("Action_ClearAllData"));
        ASSERT_TRUE(clear);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            TModalWatch watch(
                [&](QDialog *box) {
                    ASSERT_TRUE(WaitUntil(
                        [&] { return box->isActiveWindow() && testsupport::XActiveWindow() == box->winId(); }, 10s))
                        << "the box did not get the focus";
                    act(box);
                    EXPECT_TRUE(testsupport::AskToActivateXWindow(Main().winId()));
                    EXPECT_TRUE(WaitUntil(
                        [&] { return box->isActiveWindow() && testsupport::XInputFocus() == box->winId(); }, 10s))
                        << "back in the calculator, the box does not have the focus (the active window 0x"
                        << std::hex << testsupport::XActiveWindow() << ", the box 0x" << box->winId() << ": "
                        << testsupport::XWmState(box->winId()).toStdString() << ", "
                        << testsupport::XAtomNames(box->winId(), QStringLiteral("_NET_WM_STATE")).join(u' ').toStdString()
                        << ")";
                    box->reject();
                },
                60s, QStringLiteral("New's confirmation"));
            Main().Part().RememberSavedData();
            clear->trigger();
            EXPECT_TRUE(watch.Acted());
            ExpectFocusBack("the box closed", round);
            F_Spy.Take();
        }
    }

    void ExpectFocusBack(const char *command, int round)
    {
        const bool back = WaitUntil([&] { return Active(); }, 10s);
        const quint64 active = testsupport::XActiveWindow();
        EXPECT_TRUE(back) << command << " " << round << ": the active window is 0x" << std::hex << active
                          << (active == F_OtherWindow ? " (another program's)" : active == F_Viewer ? " (the viewer)" : "");
        for (const quint64 made : F_Spy.Take()) {
            EXPECT_NE(made, F_OtherWindow) << command << " " << round << ": another program's window was made active";
            EXPECT_NE(made, F_Viewer) << command << " " << round << ": the viewer was made active";
        }
        if (!back) {
            testsupport::ActivateXWindow(Main().winId());
            WaitUntil([&] { return Active(); }, 10s);
            F_Spy.Take();
        }
        ++(back ? F_Back : F_Lost);
    }

    // One box or dialog of a command: which it is, what the user fills in, the keys that answer it.
    struct TStep {
        const char *What;
        TModalWatch::TMatch Is;
        QString Keys;
        std::function<void(QDialog &)> FillIn = {};
    };

    // The command's keys, and its boxes and dialogs answered in turn by their keys, each once it has
    // the focus (as a user waits to see it before typing); the watches' deadlines bound every wait.
    static void Command(const QString &keys, const std::vector<TStep> &steps)
    {
        std::vector<std::unique_ptr<TModalWatch>> watches;
        for (const TStep &step : steps)
            watches.push_back(std::make_unique<TModalWatch>(
                [step](QDialog *dialog) {
                    if (step.FillIn)
                        step.FillIn(*dialog);
                    EXPECT_TRUE(WaitUntil([&] { return dialog->isActiveWindow(); }, 10s))
                        << step.What << " did not get the focus";
                    EXPECT_TRUE(PressKeys(step.Keys));
                },
                30s, QString::fromLatin1(step.What), step.Is));
        EXPECT_TRUE(PressKeys(keys));
        EXPECT_TRUE(WaitUntil(
            [&] {
                return std::all_of(watches.begin(), watches.end(),
                                   [](const auto &watch) { return watch->Acted() || watch->TimedOut(); });
            },
            90s))
            << "the command " << keys.toStdString() << " was not answered";
    }

    static TModalWatch::TMatch FileDialog()
    {
        return [](const QDialog *dialog) { return qobject_cast<const QFileDialog *>(dialog) != nullptr; };
    }
    static TModalWatch::TMatch Box(const QString &saying)
    {
        return [saying](const QDialog *dialog) {
            const auto *box = qobject_cast<const QMessageBox *>(dialog);
            return box && box->text().contains(saying);
        };
    }
    // The file name typed whole into a file dialog.
    static std::function<void(QDialog &)> Named(const QString &file)
    {
        return [file](QDialog &dialog) {
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name) << "the file dialog has no file name to type";
            name->setText(file);
        };
    }

    // The part saved under the name once, by Save As.
    void SaveAs(const QString &file)
    {
        QFile::remove(file);
        Command(QStringLiteral("ctrl+a"), {{"Save As", FileDialog(), QStringLiteral("Return"), Named(file)}});
        ASSERT_TRUE(QFile::exists(file)) << "Save As wrote no file";
        ExpectFocusBack("Save As", 0);
    }

    testsupport::TScopedProgramFolders F_Folders;
    testsupport::TKeptStarter F_Starter;
    std::unique_ptr<pivora::TPivoraProgram> F_Program;
    QProcess F_Other;
    quint64 F_OtherWindow = 0;
    quint64 F_Viewer = 0;
    testsupport::TXActiveWindowSpy F_Spy;
    int F_Back = 0;
    int F_Lost = 0;
};

TEST_F(PivoraDialogs, FocusBackAfterSavingOverAFile)
{
    const QString file = F_Folders.WriteFile("parts/part.qvk", "");
    SaveAs(file);
    for (int round = 1; round <= kRounds; ++round) {
        Main().Part().SetOutsideDiameter(round);
        Command(QStringLiteral("ctrl+s"), {{"the save dialog", FileDialog(), QStringLiteral("Return")},
                                           {"the replace question", Box(QStringLiteral("already exists")),
                                            QStringLiteral("y")}});
        EXPECT_FALSE(Main().Part().DataChanged()) << "save " << round << " did not save";
        ExpectFocusBack("save", round);
    }
    std::cout << "saves over a file: the calculator active after " << F_Back << " of " << F_Back + F_Lost << "\n";
}

TEST_F(PivoraDialogs, FocusBackAfterOpeningAFileAfterTheSaveQuestion)
{
    const QString file = F_Folders.WriteFile("parts/opened.qvk", "");
    SaveAs(file);
    for (int round = 1; round <= kRounds; ++round) {
        Main().Part().SetOutsideDiameter(round);
        Command(QStringLiteral("ctrl+o"), {{"the save question", Box(QStringLiteral("has changed")), QStringLiteral("n")},
                                           {"the open dialog", FileDialog(), QStringLiteral("Return"), Named(file)}});
        EXPECT_FALSE(Main().Part().DataChanged()) << "open " << round << " did not open the file";
        ExpectFocusBack("open", round);
    }
    std::cout << "opens: the calculator active after " << F_Back << " of " << F_Back + F_Lost << "\n";
}

TEST_F(PivoraDialogs, FocusBackAfterNewAndBothItsQuestions)
{
    for (int round = 1; round <= kRounds; ++round) {
        Main().Part().SetOutsideDiameter(round);
        Command(QStringLiteral("ctrl+n"), {{"New's confirmation", Box(QStringLiteral("clear and initialize")),
                                            QStringLiteral("Return")},
                                           {"the save question", Box(QStringLiteral("has changed")), QStringLiteral("n")}});
        EXPECT_EQ(Main().Part().OutsideDiameter(), 0) << "new " << round << " did not clear the part";
        ExpectFocusBack("new", round);
    }
    std::cout << "news: the calculator active after " << F_Back << " of " << F_Back + F_Lost << "\n";
}

// With a box open, the user clicks the calculator's main window, then turns to another program,
// before the calculator has seen either (it is busy: the tools run without its events). Once it
// has, the other program still has the focus, was the last window made active, and the calculator
// knows it is no longer the active program; back in the calculator, the box has the focus.
TEST_F(PivoraDialogs, AProgramTurnedToWhileTheCalculatorIsBusyKeepsTheFocus)
{
    ThroughNewsConfirmation([&](QDialog *) {
        F_Spy.Take();
        // The click moves the X focus into the main window, unless it is there already: xfwm4
        // ignores a pager's next activation after the focus is set again on the window that has
        // it, which no click does. Once in many runs on a busy machine it left the activation
        // undone all the same: then the user turns to the other program again (the calculator
        // still sees nothing of either).
        if (testsupport::XTopLevelOf(testsupport::XInputFocus()) != testsupport::XTopLevelOf(Main().winId())) {
            EXPECT_TRUE(testsupport::FocusXWindow(Main().winId()));
        }
        EXPECT_TRUE(testsupport::ActivateXWindow(F_OtherWindow) || testsupport::ActivateXWindow(F_OtherWindow));
        EXPECT_TRUE(WaitUntil([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 10s))
            << "the calculator takes itself for the active program";
        // Whatever the calculator asks of the window manager on seeing the late focus changes, it
        // has asked by now; two seconds more for the window manager to act.
        WaitUntil([] { return false; }, 2s);
        const quint64 focus = testsupport::XInputFocus();
        EXPECT_TRUE(focus == F_OtherWindow || testsupport::XTopLevelOf(focus) == testsupport::XTopLevelOf(F_OtherWindow))
            << "the focus is on 0x" << std::hex << focus << ", not on the other program's window 0x" << F_OtherWindow;
        const std::vector<quint64> made = F_Spy.Take();
        const auto turned = std::find(made.begin(), made.end(), F_OtherWindow);
        EXPECT_NE(turned, made.end()) << "the other program's window was not made active";
        // (Some window managers name no window for a moment between two.)
        for (auto after = turned; after != made.end(); ++after)
            EXPECT_TRUE(*after == F_OtherWindow || *after == 0)
                << "0x" << std::hex << *after << " was made active after the other program";
    });
}

// The user answers the replace question of a save over a file (Yes, by its key) and at once turns
// to another program, while the calculator is busy (the tools run without its events). When the
// calculator has seen the key, the question and the save dialog close and the file is written, but
// the other program keeps the focus: the calculator asks for no activation of its own windows.
TEST_F(PivoraDialogs, AProgramTurnedToAfterAnsweringWhileTheCalculatorIsBusyKeepsTheFocus)
{
    const QString file = F_Folders.WriteFile("parts/busy.qvk", "");
    SaveAs(file);
    int kept = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        Main().Part().SetOutsideDiameter(round);
        testsupport::TModalWatch save(
            [](QDialog *dialog) {
                EXPECT_TRUE(WaitUntil([&] { return dialog->isActiveWindow(); }, 10s)) << "the save dialog did not get the focus";
                EXPECT_TRUE(PressKeys(QStringLiteral("Return")));
            },
            60s, QStringLiteral("the save dialog"), FileDialog());
        testsupport::TModalWatch replace(
            [&](QDialog *box) {
                ASSERT_TRUE(WaitUntil(
                    [&] { return box->isActiveWindow() && testsupport::XActiveWindow() == box->winId(); }, 10s))
                    << "the replace question did not get the focus";
                F_Spy.Take();
                // Yes, then the other program, both before the calculator sees either.
                EXPECT_TRUE(PressKeys(QStringLiteral("y")));
                EXPECT_TRUE(testsupport::ActivateXWindow(F_OtherWindow));
            },
            60s, QStringLiteral("the replace question"), Box(QStringLiteral("already exists")));
        EXPECT_TRUE(PressKeys(QStringLiteral("ctrl+s")));
        EXPECT_TRUE(WaitUntil([&] { return (save.Acted() && replace.Acted()) || save.TimedOut() || replace.TimedOut(); }, 90s))
            << "the save was not answered";
        EXPECT_TRUE(WaitUntil([&] { return !Main().Part().DataChanged(); }, 10s)) << "the save did not save";
        // Whatever the calculator asks of the window manager on closing its dialogs, it has asked
        // by now; two seconds more for the window manager to act.
        WaitUntil([] { return false; }, 2s);
        const quint64 focus = testsupport::XInputFocus();
        const bool keeps = focus == F_OtherWindow || testsupport::XTopLevelOf(focus) == testsupport::XTopLevelOf(F_OtherWindow);
        EXPECT_TRUE(keeps) << "the focus is on 0x" << std::hex << focus << ", not on the other program's window 0x"
                           << F_OtherWindow;
        const std::vector<quint64> made = F_Spy.Take();
        const auto turned = std::find(made.begin(), made.end(), F_OtherWindow);
        for (auto after = turned; after != made.end(); ++after)
            EXPECT_TRUE(*after == F_OtherWindow || *after == 0)
                << "0x" << std::hex << *after << " was made active after the other program";
        kept += keeps ? 1 : 0;
        // Back in the calculator for the next round.
        ASSERT_TRUE(testsupport::ActivateXWindow(Main().winId()));
        ASSERT_TRUE(WaitUntil([&] { return Active(); }, 10s)) << "the calculator did not become active again";
        F_Spy.Take();
    }
    std::cout << "answered, then another program: it kept the focus " << kept << " of " << kRounds << "\n";
}

// A box is minimised while the calculator is busy (it sees nothing of the minimise for a while), and
// the user turns to another program meanwhile. When the calculator goes on, the box comes back, but
// the other program keeps the focus; back in the calculator, the box has the keys. In the last
// round the other program becomes active at once, as when the window manager hands it the focus as
// it minimises the box and the user goes on in it.
TEST_F(PivoraDialogs, ABoxMinimisedWhileTheCalculatorIsBusyLeavesTheFocusToTheProgramTurnedTo)
{
    int round = 0;
    ThroughNewsConfirmation([&](QDialog *box) {
        const bool atOnce = ++round == 3;
        // Busy: the tools run without the calculator's events. The window manager minimises the box
        // meanwhile, where it offers that (or the main window with it, openbox).
        const bool offered = testsupport::XAtomNames(box->winId(), QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                                 .contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
        const auto iconic = [](quint64 window) { return testsupport::XWmState(window) == QLatin1String("Iconic"); };
        EXPECT_TRUE(testsupport::MinimizeXWindow(box->winId()));
        if (atOnce) {
            EXPECT_TRUE(testsupport::AskToActivateXWindow(F_OtherWindow));
        }
        EXPECT_TRUE(testsupport::WaitWithoutEvents([&] { return iconic(box->winId()); }, 10s) || !offered)
            << "the window manager offers minimising and did not minimise the box";
        std::this_thread::sleep_for(1s);
        const bool alone = iconic(box->winId()) && !iconic(Main().winId());
        F_Spy.Take();
        EXPECT_TRUE(testsupport::ActivateXWindow(F_OtherWindow));
        std::this_thread::sleep_for(500ms);
        // The calculator goes on and asks a box minimised alone back, however long it takes to get
        // there. A box minimised with the main window comes back as well where the calculator saw
        // the box minimised first (KWin minimises both, and shows both again when the box is asked
        // back). Once the window manager has shown it again, the user sees it a moment before
        // doing anything: a focus the box is given as it comes back is handed back to the other
        // program for 2 s, and the user's own turn back to the calculator (after this callback)
        // comes later. Whatever the calculator asks of the window manager, it has asked by then,
        // and the window manager has acted.
        const bool shown =
            WaitUntil([&] { return testsupport::XWmState(box->winId()) == QLatin1String("Normal"); }, alone ? 60s : 10s);
        EXPECT_TRUE(shown || !alone) << "the box minimised alone did not come back";
        WaitUntil([] { return false; }, 4s);
        const quint64 focus = testsupport::XInputFocus();
        EXPECT_TRUE(focus == F_OtherWindow || testsupport::XTopLevelOf(focus) == testsupport::XTopLevelOf(F_OtherWindow))
            << "the focus is on 0x" << std::hex << focus << ", not on the other program's window 0x" << F_OtherWindow;
        // (A window manager that activates a window shown again, xfwm4, makes the box active for a
        // moment; the calculator hands the focus back.)
        EXPECT_EQ(testsupport::XActiveWindow(), F_OtherWindow) << "the other program is not the active window";
        F_Spy.Take();
    });
}

// Every kind of box the calculator shows, through what a user does with a window on a desktop:
// it opens; it is minimised (as its title-bar button or a pager asks) and comes straight back;
// the user clicks another program's window, then the calculator's main window; a pager asks to
// maximise it; it closes, by each of its ways. After every step the window manager's active
// window and its stacking are checked: an open box is active with the keys and above the viewer,
// also after it came back from a minimise and after the click back in the calculator; the other
// program, while the user is in it, lies above every window of the calculator and has the keys; a
// maximise request leaves the box in its normal state and size; a closed box leaves the main window active.
TEST_F(PivoraDialogs, EachKindOfBoxThroughEveryStep)
{
    pivora::TForm_Main &w = Main();
    const QString existing = F_Folders.WriteFile("parts/matrix.qvk", "");
    const auto triggers = [&w](const char *action) {
        return [&w, action] {
            QAction *a = w.findChild<QAction *>(QString::fromLatin1(action));
            ASSERT_TRUE(a) << "no action " << action;
            a->trigger();
        };
    };
    const auto modalNamed = [](const char *className) -> TModalWatch::TMatch {
        return [className](const QDialog *dialog) { return dialog->inherits(className); };
    };
    // A point inside the window that the mouse meets, searched across the middle of its inside
    // (away from the buttons of a title bar, and from the button at the top of the other program's
    // message), then further down; a click there in the main window is blocked while a modal box is
    // open.
    const auto visiblePoint = [](quint64 window) -> std::optional<QPoint> {
        const std::optional<testsupport::TXPlacement> placed = testsupport::XFramedPlacement(window);
        if (!placed)
            return std::nullopt;
        const quint64 top = testsupport::XTopLevelOf(window);
        const QRect inside = placed->Inside;
        // Clear of the edges of what covers it too (a frame's border takes a click for itself).
        const auto inSight = [top](const QPoint &p) {
            for (const QPoint &d : {QPoint(0, 0), QPoint(-10, 0), QPoint(10, 0), QPoint(0, -10), QPoint(0, 10)})
                if (testsupport::XTopWindowAt(p + d) != top)
                    return false;
            return true;
        };
        for (int y = inside.center().y(); y < inside.bottom() - 12; y += 40)
            for (int x = inside.left() + 12; x < inside.right() - 12; x += 16)
                if (inSight(QPoint(x, y)))
                    return QPoint(x, y);
        return std::nullopt;
    };
    const auto stackedAboveViewerAndMain = [&](quint64 dialog) {
        return testsupport::XStackedAbove(dialog, F_Viewer) && testsupport::XStackedAbove(dialog, w.winId());
    };
    // The box is shown, active with the keys, above the viewer and the main window.
    const auto expectBoxInFront = [&](const QDialog &box, const char *after, bool active) {
        const quint64 id = box.winId();
        quint64 activeWindow = 0;
        const bool front = WaitUntil(
            [&] {
                activeWindow = testsupport::XActiveWindow();
                return testsupport::XWmState(id) == QLatin1String("Normal") && stackedAboveViewerAndMain(id) &&
                       (!active || (activeWindow == id && testsupport::XInputFocus() == id));
            },
            10s);
        EXPECT_TRUE(front) << after << ": made active " << testing::PrintToString(F_Spy.Take()) << ", the box is " << testsupport::XWmState(id).toStdString()
                           << (stackedAboveViewerAndMain(id) ? ", above" : ", not above") << " the viewer and the main window"
                           << ", the active window 0x" << std::hex << activeWindow << " (the box 0x" << id << ")";
    };
    // A window manager that minimises the main window with its box (openbox) leaves the user to
    // bring the program back, as from a taskbar: the box comes back with it, and a modal box has
    // the keys; the notification lies above the viewer beside the active main window.
    const auto minimiseAndBack = [&](const QDialog &box, bool modal) {
        EXPECT_TRUE(testsupport::MinimizeXWindow(box.winId()));
        const auto iconic = [](quint64 window) { return testsupport::XWmState(window) == QLatin1String("Iconic"); };
        const bool withMain = WaitUntil([&] { return iconic(w.winId()); }, 1s);
        if (withMain) {
            EXPECT_TRUE(testsupport::AskToActivateXWindow(w.winId()));
        }
        expectBoxInFront(box, "after a minimise", modal || !withMain);
    };
    const auto anotherProgramAndBack = [&](const QDialog &box, bool modal) {
        const std::optional<QPoint> other = visiblePoint(F_OtherWindow);
        ASSERT_TRUE(other) << "the other program's window is covered";
        // The user looks at the box a moment before turning away. (Within the first moment after a
        // box has taken the focus, openbox now and then gives it back the focus that a click on
        // another program has just taken.)
        WaitUntil([] { return false; }, 1s);
        F_Spy.Take();
        EXPECT_TRUE(testsupport::ClickAt(*other));
        quint64 activeWindow = 0;
        EXPECT_TRUE(WaitUntil(
            [&] {
                activeWindow = testsupport::XActiveWindow();
                return activeWindow == F_OtherWindow &&
                       testsupport::XTopLevelOf(testsupport::XInputFocus()) == testsupport::XTopLevelOf(F_OtherWindow) &&
                       testsupport::XStackedAbove(F_OtherWindow, box.winId()) &&
                       testsupport::XStackedAbove(F_OtherWindow, w.winId());
            },
            10s))
            << "the other program clicked at " << testing::PrintToString(*other) << ": made active "
            << testing::PrintToString(F_Spy.Take()) << ", the active window is 0x" << std::hex << activeWindow << ", it lies "
            << (testsupport::XStackedAbove(F_OtherWindow, box.winId()) ? "above" : "under") << " the box and "
            << (testsupport::XStackedAbove(F_OtherWindow, w.winId()) ? "above" : "under") << " the main window";
        const std::optional<QPoint> main = visiblePoint(w.winId());
        ASSERT_TRUE(main) << "the main window is covered";
        F_Spy.Take();
        EXPECT_TRUE(testsupport::ClickAt(*main));
        if (modal)
            expectBoxInFront(box, ("the calculator clicked again at " + testing::PrintToString(*main)).c_str(), true);
        else
            EXPECT_TRUE(WaitUntil([&] { return Active() && stackedAboveViewerAndMain(box.winId()); }, 10s))
                << "the calculator clicked again: the notification is not above the viewer, or the main window not active";
    };
    // Where the window lies: in its frame, or by itself where the window manager frames it not.
    const auto placement = [](quint64 window) {
        std::optional<testsupport::TXPlacement> placed = testsupport::XFramedPlacement(window);
        if (!placed && (placed = testsupport::XPlacement(window)) && !placed->Viewable)
            placed.reset();
        return placed;
    };
    const auto maximiseRequest = [&](const QDialog &box) {
        const std::optional<testsupport::TXPlacement> before = placement(box.winId());
        ASSERT_TRUE(before) << "the box is not shown";
        EXPECT_TRUE(testsupport::AskXWindowState(box.winId(), QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                 QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
        // A window manager that maximises it shows it so within this while.
        WaitUntil([] { return false; }, 1s);
        std::optional<testsupport::TXPlacement> now;
        EXPECT_TRUE(WaitUntil(
            [&] {
                now = placement(box.winId());
                // Its size, in its normal state (where KWin lays it after the state it was asked
                // off varies from one time to the next).
                return now && now->FrameRect().size() == before->FrameRect().size() &&
                       !testsupport::XMaximized(box.winId()) &&
                       !testsupport::XAtomNames(box.winId(), QStringLiteral("_NET_WM_STATE"))
                            .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"));
            },
            10s))
            << "after a maximise request the box lies at " << testing::PrintToString(now ? now->FrameRect() : QRect())
            << ", before at " << testing::PrintToString(before->FrameRect())
            << (testsupport::XMaximized(box.winId()) ? ", maximised" : "");
    };
    // After the box closed: the main window active, nothing else made active on the way.
    const auto expectClosed = [&](const char *way) {
        const bool back = WaitUntil([&] { return Active(); }, 10s);
        EXPECT_TRUE(back) << "closed by " << way << ": the active window is 0x" << std::hex << testsupport::XActiveWindow();
        for (const quint64 made : F_Spy.Take()) {
            EXPECT_NE(made, F_OtherWindow) << "closed by " << way << ": another program's window was made active";
            EXPECT_NE(made, F_Viewer) << "closed by " << way << ": the viewer was made active";
        }
        if (!back) {
            testsupport::ActivateXWindow(w.winId());
            WaitUntil([&] { return Active(); }, 10s);
            F_Spy.Take();
        }
    };

    struct TKind {
        const char *Name;
        std::function<void()> Open;
        TModalWatch::TMatch Is;
        std::vector<const char *> Ways; // the keys that close it, one way each
        // A box the dialog opens (named), and the keys that answer it back to the dialog.
        std::function<void(QDialog &)> OpenInner = {};
        TModalWatch::TMatch InnerIs = {};
        const char *InnerBack = nullptr;
    };
    const TKind kinds[] = {
        {"New's confirmation", triggers("Action_ClearAllData"), Box(QStringLiteral("clear and initialize")),
         {"Escape", "alt+F4", "Return"}},
        {"Save As", triggers("Action_SaveAs"), FileDialog(), {"Escape", "alt+F4"},
         [&existing](QDialog &dialog) {
             Named(existing)(dialog);
             QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
         },
         Box(QStringLiteral("already exists")), "n"},
        {"Properties", triggers("Action_Properties"), modalNamed("pivora::TForm_Properties"), {"Escape", "alt+F4", "Return"}},
        {"the clipboard data list", triggers("Action_ShowClipboardList"), modalNamed("pivora::TForm_ClipboardList"),
         {"Escape", "alt+F4"}},
        {"the version window", triggers("Action_VersionInformation"), modalNamed("pivora::TSplashV"),
         {"Escape", "alt+F4", "alt+c"}},
    };
    for (const TKind &kind : kinds) {
        for (size_t way = 0; way < kind.Ways.size(); ++way) {
            SCOPED_TRACE(std::string(kind.Name) + ", closed by " + kind.Ways[way]);
            Main().Part().RememberSavedData();
            ASSERT_TRUE(testsupport::ActivateXWindow(w.winId()));
            ASSERT_TRUE(WaitUntil([&] { return Active(); }, 10s));
            F_Spy.Take();
            TModalWatch watch(
                [&](QDialog *box) {
                    expectBoxInFront(*box, "opened", true);
                    if (way == 0) {
                        anotherProgramAndBack(*box, true);
                        minimiseAndBack(*box, true);
                        maximiseRequest(*box);
                        if (kind.OpenInner) {
                            TModalWatch inner(
                                [&](QDialog *question) {
                                    expectBoxInFront(*question, "the inner box opened", true);
                                    minimiseAndBack(*question, true);
                                    anotherProgramAndBack(*question, true);
                                    EXPECT_TRUE(PressKeys(QString::fromLatin1(kind.InnerBack)));
                                },
                                60s, QStringLiteral("the inner box"), kind.InnerIs);
                            kind.OpenInner(*box);
                            EXPECT_TRUE(WaitUntil([&] { return inner.Acted() || inner.TimedOut(); }, 90s));
                            expectBoxInFront(*box, "the inner box answered", true);
                        }
                    }
                    F_Spy.Take();
                    EXPECT_TRUE(PressKeys(QString::fromLatin1(kind.Ways[way])));
                },
                120s, QString::fromLatin1(kind.Name), kind.Is);
            kind.Open();
            EXPECT_TRUE(watch.Acted());
            expectClosed(kind.Ways[way]);
        }
    }

    // The calculation's notification, a window of its own beside the main window's work: a
    // negative diameter makes the calculation report. The user may go on working in the main
    // window; it stays above the viewer.
    QDialog *notify = w.findChild<QDialog *>(QStringLiteral("Form_CalcNotify"));
    ASSERT_TRUE(notify);
    for (const char *way : {"Escape", "alt+F4"}) {
        SCOPED_TRACE(std::string("the notification, closed by ") + way);
        ASSERT_TRUE(testsupport::ActivateXWindow(w.winId()));
        w.Part().SetOutsideDiameter(-1);
        w.Part().EditLRACell(1, 1, QString::number(100 + std::string(way).size()));
        ASSERT_TRUE(WaitUntil([&] { return notify->isVisible(); }, 10s)) << "the calculation reported nothing";
        expectBoxInFront(*notify, "shown", false);
        if (std::string(way) == "Escape") {
            minimiseAndBack(*notify, false);
            anotherProgramAndBack(*notify, false);
            maximiseRequest(*notify);
        }
        // The user activates it to close it by its keys.
        ASSERT_TRUE(testsupport::ActivateXWindow(notify->winId()));
        F_Spy.Take();
        EXPECT_TRUE(PressKeys(QString::fromLatin1(way)));
        EXPECT_TRUE(WaitUntil([&] { return !notify->isVisible(); }, 10s)) << "the notification did not close";
        expectClosed(way);
        w.Part().SetOutsideDiameter(10);
    }
}

TEST_F(PivoraDialogs, EachDialogOpensWhereItWasAndComesBackFromAMinimise)
{
    pivora::TForm_Main &w = Main();
    const auto triggers = [&w](const char *action) {
        return [&w, action] {
            QAction *a = w.findChild<QAction *>(QString::fromLatin1(action));
            ASSERT_TRUE(a) << "no action " << action;
            a->trigger();
        };
    };
    struct TCase {
        const char *Name;
        std::function<void()> Open;
    };
    const TCase cases[] = {
        {"the clipboard data list", triggers("Action_ShowClipboardList")},
        {"Convert Distance Units", triggers("Action_ConvertUnits")},
        {"Properties", triggers("Action_Properties")},
        {"Set Bend Count",
         [&w] {
             auto *button = w.findChild<QAbstractButton *>(QStringLiteral("sBitBtn_SetBendCount"));
             ASSERT_TRUE(button);
             button->click();
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<QPoint> first;
        for (int opening = 1; opening <= 4; ++opening) {
            TModalWatch watch(
                [&](QDialog *dialog) {
                    // Placed once it has the focus.
                    ASSERT_TRUE(WaitUntil([&] { return dialog->isActiveWindow(); }, 10s)) << "opening " << opening;
                    const auto corner = [dialog]() -> std::optional<QPoint> {
                        const auto shown = testsupport::XFramedPlacement(dialog->winId());
                        return shown ? std::optional(shown->FrameRect().topLeft()) : std::nullopt;
                    };
                    if (!first)
                        first = corner();
                    ASSERT_TRUE(first) << "not shown in a frame";
                    std::optional<QPoint> at;
                    EXPECT_TRUE(WaitUntil([&] { return (at = corner()) == first; }, 10s))
                        << "opening " << opening << " at " << testing::PrintToString(at.value_or(QPoint()))
                        << ", the first at " << testing::PrintToString(*first);
                    if (opening != 2 || &c != &cases[0])
                        return dialog->reject();
                    // Minimised by the window manager, as its title-bar button or a pager does, or
                    // refused where the window manager offers no minimising.
                    bool minimised = false;
                    const QMetaObject::Connection seen =
                        QObject::connect(dialog->windowHandle(), &QWindow::windowStateChanged,
                                         [&minimised](Qt::WindowState state) { minimised |= state == Qt::WindowMinimized; });
                    EXPECT_TRUE(testsupport::MinimizeXWindow(dialog->winId()));
                    const bool offered = testsupport::XAtomNames(dialog->winId(), QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                                             .contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
                    const auto iconic = [](quint64 window) { return testsupport::XWmState(window) == QLatin1String("Iconic"); };
                    EXPECT_TRUE(WaitUntil([&] { return minimised || iconic(dialog->winId()) || iconic(w.winId()); }, 10s) ||
                                !offered)
                        << "the window manager offers minimising and did not minimise it";
                    QObject::disconnect(seen);
                    // Where the window manager minimised the main window with it, the user brings
                    // the program back (the window manager activates the dialog).
                    if (iconic(w.winId())) {
                        EXPECT_TRUE(testsupport::AskToActivateXWindow(w.winId()));
                    }
                    EXPECT_TRUE(WaitUntil(
                        [&] {
                            return testsupport::XWmState(dialog->winId()) == QLatin1String("Normal") &&
                                   (at = corner()) == first;
                        },
                        10s))
                        << "not back from the minimise where it was; at "
                        << testing::PrintToString(at.value_or(QPoint())) << ", state "
                        << testsupport::XWmState(dialog->winId()).toStdString();
                    dialog->reject();
                },
                60s, QString::fromLatin1(c.Name));
            c.Open();
            EXPECT_TRUE(watch.Acted());
        }
    }
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
