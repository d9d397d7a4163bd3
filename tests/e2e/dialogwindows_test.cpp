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
    QAction *clear = Main().findChild<QAction *>(QStringLiteral("Action_ClearAllData"));
    ASSERT_TRUE(clear);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        TModalWatch watch(
            [&](QDialog *box) {
                ASSERT_TRUE(WaitUntil(
                    [&] { return box->isActiveWindow() && testsupport::XActiveWindow() == box->winId(); }, 10s))
                    << "the box did not get the focus";
                F_Spy.Take();
                EXPECT_TRUE(testsupport::FocusXWindow(Main().winId()));
                EXPECT_TRUE(testsupport::ActivateXWindow(F_OtherWindow));
                EXPECT_TRUE(WaitUntil([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 10s))
                    << "the calculator takes itself for the active program";
                // Whatever the calculator asks of the window manager on seeing the late focus
                // changes, it has asked by now; two seconds more for the window manager to act.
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
                // The window manager activates the box in the main window's place.
                EXPECT_TRUE(testsupport::AskToActivateXWindow(Main().winId()));
                EXPECT_TRUE(WaitUntil([&] { return box->isActiveWindow() && testsupport::XInputFocus() == box->winId(); }, 10s))
                    << "back in the calculator, the box does not have the focus";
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
