// The titles the window system shows (_NET_WM_NAME) for the calculator's windows are exactly the
// captions the program gives them, nothing added: the real program's main window, and every window
// and dialog of the program started as main() starts it, a message box included. (The viewer's
// windows are checked by its on-screen test, which drives the real viewer.)
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/messagebox.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/recordingmessages.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::TScopedProgramFolders;
using testsupport::WaitUntil;
using testsupport::XWindowTitle;

namespace {

class WindowTitles : public testsupport::TXDisplayTest {
protected:
    TScopedProgramFolders Folders;
};

TEST_F(WindowTitles, TheProgramsMainWindowShowsItsCaption)
{
    QProcess pivora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    pivora.setProcessEnvironment(env);
    pivora.start(QCoreApplication::applicationDirPath() + "/pivora", QStringList());
    ASSERT_TRUE(pivora.waitForStarted(10000)) << "the calculator did not start";

    // The splash (which has no caption of its own) may still show beside the main window.
    QStringList titles;
    const bool shown = WaitUntil(
        [&] {
            titles.clear();
            for (const testsupport::TShownWindow &w : testsupport::ShownWindows(pivora.processId()))
                titles << w.Title;
            return titles.contains(QStringLiteral("Pivora - [Untitled]"));
        },
        60s);
    pivora.kill();
    pivora.waitForFinished(10000);
    EXPECT_TRUE(shown) << "the window system shows " << titles.join(" | ").toStdString();
    for (const QString &title : titles)
        EXPECT_TRUE(title == QStringLiteral("Pivora - [Untitled]") || title == QStringLiteral("Pivora"))
            << title.toStdString();
}

TEST_F(WindowTitles, EveryWindowAndDialogShowsItsCaption)
{
    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, nullptr, false});
    // A window without a caption of its own shows the application title.
    const auto expected = [](const QWidget *w) {
        return w->windowTitle().isEmpty() ? QCoreApplication::applicationName() : w->windowTitle();
    };

    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            continue; // menus, tool tips
        ++windows;
        const bool wasShown = w->isVisible();
        w->show();
        QString title;
        EXPECT_TRUE(WaitUntil([&] { return (title = XWindowTitle(w->winId())) == expected(w); }, 5s))
            << w->metaObject()->className() << " \"" << expected(w).toStdString() << "\" shows as \""
            << title.toStdString() << '"';
        if (!wasShown)
            w->hide();
    }
    EXPECT_GE(windows, 9) << "the main window, its owned windows and the report's";

    // A message box of the program's message service.
    pivora::TMessageBoxService service(&program->Main());
    QString title;
    testsupport::TModalWatch watch([&](QDialog *box) {
        WaitUntil([&] { return !(title = XWindowTitle(box->winId())).isEmpty(); }, 5s);
        box->reject();
    });
    service.Warn(QStringLiteral("Pivora"), QStringLiteral("A message"));
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(title, QStringLiteral("Pivora"));
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
