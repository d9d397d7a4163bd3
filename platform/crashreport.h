// Crash reporter: fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and std::terminate
// append a report with the program's version and a backtrace to a log file, then the program ends
// as it would have without the reporter. The signal path writes with async-signal-safe calls only,
// so its frames carry the raw (mangled) names; the terminate path gives them demangled. A program
// names its own functions in a backtrace only when it exports its symbols (ENABLE_EXPORTS, that
// is -rdynamic): the programs and the test programs of the reporter are linked that way.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

// One report: a separator line, the time (UTC, ISO 8601), the program, its version, the reason
// and the frames.
QString CrashReportText(const QString &reason, const QDateTime &when, const QString &program, const QString &version,
                        const QStringList &frames);

// The frames of the calling thread's stack, innermost first, with demangled function names.
QStringList CurrentBacktrace();

// Installs the handlers; reports go to LogFile, whose folder is created now when it is missing
// (a crash is no time to create it). Calling it again changes the file.
void InstallCrashReporter(const QString &logFile, const QString &program, const QString &version);

// The file set by InstallCrashReporter (empty before).
QString CrashReportFile();

} // namespace platform
