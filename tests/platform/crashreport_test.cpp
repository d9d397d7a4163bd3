#include "platform/crashreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>

// Functions the crashes happen in. Outside any anonymous namespace, so the exported symbols of the
// test program name them in the backtrace.
namespace crashprobe {
[[gnu::noinline]] [[noreturn]] void ThrowThrough() noexcept(false) { throw std::runtime_error("disk on fire"); }
[[gnu::noinline]] void Unhandled() noexcept { ThrowThrough(); }
// Not a tail call: its frame stays on the stack while the signal is handled.
[[gnu::noinline]] int RaiseInNamedFunction() { return std::raise(SIGABRT) + 1; }
} // namespace crashprobe

namespace {

TEST(CrashReport, ReportTextHasTimeProgramVersionReasonAndFrames)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
    EXPECT_EQ(platform::CrashReportText("signal 11", when, "pivora", "1.2.3.4", {"#0 a", "#1 b"}),
              "==== crash report ====\r\nTime: 2024-03-05T14:07:09Z\r\nProgram: pivora\r\nVersion: 1.2.3.4\r\n"
              "Reason: signal 11\r\nBacktrace:\r\n#0 a\r\n#1 b\r\n\r\n");
    EXPECT_FALSE(platform::CurrentBacktrace().isEmpty());
}

// A log in a folder next to the test program that does not exist yet (a first start), the same
// in the death-test child.
QString LogFor(const char *test)
{
    return QCoreApplication::applicationDirPath() + "/crashreport_" + test + "/logs/report.log";
}

QByteArray ReadLog(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RemoveLogFolder(const QString &log) { QDir(QFileInfo(log).absolutePath() + "/..").removeRecursively(); }

TEST(CrashReportDeathTest, UnhandledExceptionIsAppendedToTheLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString log = LogFor("terminate");
    RemoveLogFolder(log);
    EXPECT_DEATH(
        {
            platform::InstallCrashReporter(log, "pivora", "1.2.3.4");
            crashprobe::Unhandled();
        },
        "");
    const QByteArray text = ReadLog(log);
    EXPECT_TRUE(text.startsWith("==== crash report ====\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("Program: pivora\r\nVersion: 1.2.3.4\r\n"));
    EXPECT_TRUE(text.contains(": disk on fire\r\nBacktrace:\r\n"));
    // The frames name the program's functions, demangled (where the throw was, the unwinding may
    // already have removed).
    EXPECT_TRUE(text.contains("(main+0x")) << text.constData();
    EXPECT_TRUE(text.contains("(testing::Test::Run()+0x")) << text.constData();
    EXPECT_EQ(text.count("==== crash report ===="), 1); // the abort that follows is not reported again
    RemoveLogFolder(log);
}

TEST(CrashReportDeathTest, FatalSignalIsAppendedToTheLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString log = LogFor("signal");
    RemoveLogFolder(log);
    QDir().mkpath(QFileInfo(log).absolutePath());
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier report\r\n");
    }
    EXPECT_DEATH(
        {
            platform::InstallCrashReporter(log, "pivora", "1.2.3.4");
            crashprobe::RaiseInNamedFunction();
        },
        "");
    const QByteArray text = ReadLog(log);
    EXPECT_TRUE(text.startsWith("earlier report\r\n==== crash report ====\r\nTime: 20")) << text.constData();
    EXPECT_TRUE(text.contains("Program: pivora\r\nVersion: 1.2.3.4\r\n"));
    EXPECT_TRUE(text.contains("Reason: signal 6 SIGABRT (abort)\r\nBacktrace:\r\n"));
    EXPECT_TRUE(text.contains("(_ZN10crashprobe20RaiseInNamedFunctionEv+0x")) << text.constData(); // mangled
    RemoveLogFolder(log);
}

} // namespace
