// The program as built: at its first start (no logs folder yet) a crash leaves a report in the
// logs folder that gives the program's version and names its functions.
#include "platform/verinfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kPivora = QStringLiteral(PV_PIVORA_PROGRAM);

// Waits up to Ms milliseconds for Done.
template <typename TDone>
bool WaitFor(TDone done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(ProgramCrash, FirstStartCrashIsReportedWithVersionAndFunctionNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A default file of the machine: its copy in the user's folder shows the start-up has begun,
    // which is after the crash reporter was installed.
    QDir().mkpath(dir.filePath("common/Pivora"));
    {
        QFile marker(dir.filePath("common/Pivora/started.txt"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const QString appData = dir.filePath("home/.local/share/Pivora/");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
    env.insert("XDG_DATA_DIRS", dir.filePath("common"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The sanitizer's own report would only repeat the crash.
    env.insert("ASAN_OPTIONS", "handle_segv=0:detect_leaks=0");

    QProcess pivora;
    pivora.setProcessEnvironment(env);
    pivora.start(kPivora, {});
    ASSERT_TRUE(pivora.waitForStarted(10000));
    const bool started = WaitFor([&] { return QFileInfo::exists(appData + "started.txt"); }, 30000);
    if (!started) {
        pivora.kill();
        pivora.waitForFinished(10000);
        FAIL() << "the program did not start in time";
    }
    ::kill(static_cast<pid_t>(pivora.processId()), SIGSEGV);
    ASSERT_TRUE(pivora.waitForFinished(30000));
    EXPECT_EQ(pivora.exitStatus(), QProcess::CrashExit);

    QFile log(appData + "logs/pivora_bugreport.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no crash report";
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Version: " + platform::GetVersionText(kPivora).toUtf8() + "\r\n")) << text.constData();
    EXPECT_FALSE(text.contains("Version: Missing version"));
    EXPECT_TRUE(text.contains("Reason: signal 11 SIGSEGV"));
    // The program's own main, by name: its symbols are exported.
    EXPECT_TRUE(text.contains("(main+0x")) << text.constData();
}

} // namespace
