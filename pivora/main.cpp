// Pivora: the bend data calculator. Sets up the crash reporter, runs the start-up (default files,
// windows, the file named on the command line) and the message loop until the main window closes.
#include "pivora/formats/pivorafolders.h"
#include "pivora/ui/startup.h"
#include "platform/crashreport.h"
#include "platform/verinfo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fatal errors go to the logs folder of the settings folder (created here if it is missing),
    // with the version of this program file.
    const QString self = QApplication::applicationFilePath();
    platform::InstallCrashReporter(pivora::CrashLogPath(), self, platform::GetVersionText(self));

    const auto program = pivora::StartPivora(QApplication::arguments());
    return QApplication::exec();
}
