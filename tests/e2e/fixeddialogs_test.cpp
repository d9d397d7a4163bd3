// The calculator's dialogs of a fixed size under the window manager (CTest runs it under openbox,
// metacity, xfwm4, KWin and IceWM): the clipboard data list, the distance converter and the
// question window ("Confirmation"). Each tells the window manager its size as its smallest and
// largest (WM_NORMAL_HINTS); the window manager offers no maximising for it, nor sizing or full
// screen (_NET_WM_ALLOWED_ACTIONS) but where it offers them to every dialog whatever its sizes (a
// table below), and a pager's request to maximise it leaves it the size it had.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/xwindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

// Actions a window manager offers to every dialog whatever the sizes it asks for: IceWM offers
// sizing unless the Motif hints deny it (the toolkit allows it there for every window), and
// openbox, xfwm4 and IceWM offer the full screen to every dialog. The sizes still hold: the
// window manager gives the window none other.
bool OfferedToEveryDialog(const QString &action)
{
    const QByteArray wm = qgetenv("PV_WM");
    if (action == QLatin1String("_NET_WM_ACTION_RESIZE"))
        return wm == "icewm";
    if (action == QLatin1String("_NET_WM_ACTION_FULLSCREEN"))
        return wm == "openbox" || wm == "xfwm4" || wm == "icewm";
    return false;
}

class FixedDialogs : public testsupport::TXDisplayTest {
protected:
    // The window manager has handled every request sent to it so far: it handles them in turn,
    // and has maximised another program's window asked for after them.
    static void WaitForTheWindowManager()
    {
        const QString title = QStringLiteral("Another program %1").arg(++F_Others);
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                                                 QStringLiteral("200x100+20+20"), QStringLiteral("Another program")});
        quint64 window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = testsupport::XShownWindowTitled(title)) != 0; }, 60s))
            << "another program's window was not shown";
        ASSERT_TRUE(testsupport::AskXWindowState(window, QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                 QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
        EXPECT_TRUE(WaitUntil([&] { return testsupport::XMaximized(window); }, 30s))
            << "the window manager did not maximise another program's window";
        other.kill();
        other.waitForFinished(10000);
    }

    static inline int F_Others = 0;
};

TEST_F(FixedDialogs, KeepTheirSize)
{
    const testsupport::TScopedProgramFolders folders;
    const auto program = pivora::StartPivora({"pivora"}, {nullptr, nullptr, nullptr, false});
    pivora::TForm_Main &w = program->Main();
    ASSERT_TRUE(WaitUntil([&] { return testsupport::XFramedPlacement(w.winId()).has_value(); }, 60s))
        << "the calculator's window is not shown in a frame";

    const struct {
        const char *Title;
        const char *Action;
    } cases[] = {
        {"Clipboard Data List", "Action_ShowClipboardList"},
        {"Convert Distance Units", "Action_ConvertUnits"},
        {"Confirmation", "Action_CalcLastLength"},
    };
    const QStringList offersNone = {QStringLiteral("_NET_WM_ACTION_RESIZE"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"),
                                    QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT"),
                                    QStringLiteral("_NET_WM_ACTION_FULLSCREEN")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        testsupport::TModalWatch watch(
            [&](QDialog *dialog) {
                EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.Title));
                const quint64 window = dialog->winId();
                std::optional<testsupport::TXPlacement> shown;
                ASSERT_TRUE(WaitUntil([&] { return (shown = testsupport::XFramedPlacement(window)).has_value(); }, 30s))
                    << "not shown in a frame";
                const QSize size = shown->Inside.size();
                EXPECT_EQ(size, dialog->size());
                const testsupport::TXSizeHints hints = testsupport::XSizeHints(window);
                EXPECT_EQ(hints.Minimum, size) << "the smallest size it asks for";
                EXPECT_EQ(hints.Maximum, size) << "the largest size it asks for";
                // The window manager may publish the actions a moment after it framed the window.
                QStringList actions;
                WaitUntil(
                    [&] {
                        return !(actions = testsupport::XAtomNames(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")))
                                    .isEmpty();
                    },
                    5s);
                for (const QString &action : offersNone) {
                    if (!OfferedToEveryDialog(action)) {
                        EXPECT_FALSE(actions.contains(action)) << "the window manager offers " << action.toStdString();
                    }
                }

                EXPECT_TRUE(testsupport::AskXWindowState(window, QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                         QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
                WaitForTheWindowManager();
                const std::optional<testsupport::TXPlacement> after = testsupport::XPlacement(window);
                ASSERT_TRUE(after) << "gone after the request to maximise it";
                EXPECT_EQ(after->Inside.size(), size) << "maximised";
                dialog->reject();
            },
            120s, QString::fromLatin1(c.Title));
        QAction *action = w.findChild<QAction *>(QString::fromLatin1(c.Action));
        ASSERT_TRUE(action) << "no action " << c.Action;
        // The user works in the calculator's window when the command comes.
        EXPECT_TRUE(testsupport::ActivateXWindow(w.winId()));
        action->trigger();
        EXPECT_TRUE(watch.Acted());
    }
    w.Part().RememberSavedData();
    w.close();
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
