#include "platform/crashreport.h"

#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(CrashReport, ReportTextHasTimeProgramReasonAndFrames)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
    EXPECT_EQ(platform::CrashReportText("signal 11", when, "pivora", {"#0 a", "#1 b"}),
              "==== crash report ====\r\nTime: 2024-03-05T14:07:09Z\r\nProgram: pivora\r\n"
              "Reason: signal 11\r\nBacktrace:\r\n#0 a\r\n#1 b\r\n\r\n");
    EXPECT_FALSE(platform::CurrentBacktrace().isEmpty());
}

// A log next to the test program, the same in the death-test child.
QString LogFor(const char *test)
{
    return QCoreApplication::applicationDirPath() + "/crashreport_" + test + ".log";
}

QByteArray ReadLog(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[noreturn]] void ThrowThrough() noexcept(false) { throw std::runtime_error("disk on fire"); }
void Unhandled() noexcept { ThrowThrough(); }

TEST(CrashReportDeathTest, UnhandledExceptionIsAppendedToTheLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString log = LogFor("terminate");
    QFile::remove(log);
    EXPECT_DEATH(
        {
            platform::InstallCrashReporter(log, "pivora");
            Unhandled();
        },
        "");
    const QByteArray text = ReadLog(log);
    EXPECT_TRUE(text.startsWith("==== crash report ====\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("Program: pivora\r\n"));
    EXPECT_TRUE(text.contains(": disk on fire\r\nBacktrace:\r\n"));
    EXPECT_EQ(text.count("==== crash report ===="), 1); // the abort that follows is not reported again
    QFile::remove(log);
}

TEST(CrashReportDeathTest, FatalSignalIsAppendedToTheLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString log = LogFor("signal");
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier report\r\n");
    }
    EXPECT_DEATH(
        {
            platform::InstallCrashReporter(log, "pivora");
            std::raise(SIGABRT);
        },
        "");
    const QByteArray text = ReadLog(log);
    EXPECT_TRUE(text.startsWith("earlier report\r\n==== crash report ====\r\nTime: 20")) << text.constData();
    EXPECT_TRUE(text.contains("Reason: signal 6 SIGABRT (abort)\r\nBacktrace:\r\n"));
    QFile::remove(log);
}

} // namespace
