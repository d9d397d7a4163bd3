// Crash reporter: fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and std::terminate
// append a report with a backtrace to a log file, then the program ends as it would have without
// the reporter. The signal path writes with async-signal-safe calls only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

// One report: a separator line, the time (UTC, ISO 8601), the program, the reason and the frames.
QString CrashReportText(const QString &reason, const QDateTime &when, const QString &program,
                        const QStringList &frames);

// The frames of the calling thread's stack, innermost first.
QStringList CurrentBacktrace();

// Installs the handlers; reports go to LogFile (its folder must exist when the crash happens).
// Calling it again changes the file.
void InstallCrashReporter(const QString &logFile, const QString &program);

// The file set by InstallCrashReporter (empty before).
QString CrashReportFile();

} // namespace platform
