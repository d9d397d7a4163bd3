// Pivora: the bend data calculator. Copies the default files a user does not have yet, creates
// the main window and runs the message loop until it closes.
#include "pivora/ui/mainwindow.h"
#include "platform/crashreport.h"
#include "platform/folders.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pivora"));
    platform::CopyDefaultFiles();
    // Fatal errors go to the logs folder of the settings folder, created by the first showing.
    platform::InstallCrashReporter(platform::CrashLogPath(), QApplication::applicationFilePath());

    pivora::TForm_Main window;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.SetCommandLineFile(args.at(1));
    window.show();
    return QApplication::exec();
}
