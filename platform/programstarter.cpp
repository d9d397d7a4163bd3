/*
 * Starts programs detached and tracks each one by its process id plus the start time read from
 * /proc, so later checks and signals reach only that same process. IsRunning and SignalProgram
 * compare a fresh start time with the one stored at launch. TReplacingStarter holds at most one
 * pending request and sends SIGTERM to the program it started last. It then polls on a timer until
 * that program has gone or the deadlines pass, and only then launches the pending request.
 */
#include "platform/programstarter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace platform {

std::optional<quint64> ProcessStartTime(qint64 pid)
{
    // An id of 0 or below names no /proc entry.
    if (pid <= 0)
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid ... starttime ...": the name may hold blanks and parentheses, so the
    // fields are counted from the last ")"; the state is field 3, the start time field 22.
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    // Fields after ")" start at field 3, so field 22 sits at index 22 - 3 = 19.
    constexpr qsizetype kState = 0, kStartTime = 22 - 3;
    // A zombie ("Z") or dead ("X") process counts as ended, so nobody waits on one its parent has
    // not yet reaped.
    if (fields.size() <= kStartTime || fields[kState] == "Z" || fields[kState] == "X")
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[kStartTime].toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
}

bool IsRunning(const TStartedProgram &program)
{
    if (!program.Started())
        return false;
    const std::optional<quint64> start = ProcessStartTime(program.Pid);
    // A different start time means the id now belongs to another process. A StartTime of 0
    // (unreadable at launch) therefore almost never matches, and such a program is treated as not
    // running.
    return start && *start == program.StartTime;
}

bool SignalProgram(const TStartedProgram &program, int signal)
{
    return IsRunning(program) && ::kill(static_cast<pid_t>(program.Pid), signal) == 0;
}

TStartedProgram TDetachedProgramStarter::Start(const QString &program, const QStringList &arguments,
                                               const QString &workingFolder)
{
    qint64 pid = 0;
    // A failed start, or one that yields no id, returns the default record, which is not
    // Started().
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid) || pid <= 0)
        return {};
    // Read at once, while the id is surely still the new process's.
    return {pid, ProcessStartTime(pid).value_or(0)};
}

TReplacingStarter::TReplacingStarter(IProgramStarter *starter) : F_Starter(starter)
{
    F_Timer.setInterval(kPoll);
    // The timer itself is the connection's context, so the lambda is dropped together with the
    // member timer.
    QObject::connect(&F_Timer, &QTimer::timeout, &F_Timer, [this] { Tick(); });
}

TReplacingStarter::~TReplacingStarter()
{
    F_Timer.stop();
    if (F_Pending)
        Launch();
}

void TReplacingStarter::Start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    // A later request replaces an earlier waiting one, so starts asked for during a wait fold into
    // the last.
    F_Pending = TRequest{program, arguments, workingFolder};
    if (F_Timer.isActive())
        return; // the program before is being ended; this start follows then
    // False when nothing was started, the program has already gone, or kill failed; in each case
    // the new program starts at once.
    if (!SignalProgram(F_Current, SIGTERM)) {
        Launch();
        return;
    }
    F_Killed = false;
    F_Clock.start();
    F_Timer.start();
}

void TReplacingStarter::Tick()
{
    const std::chrono::milliseconds waited(F_Clock.elapsed());
    // With the defaults, SIGKILL goes out on the first 20 ms tick at or after 1500 ms. From 2500
    // ms on, the new program launches even if the old one lingers.
    if (IsRunning(F_Current) && waited < kTermDeadline + kKillDeadline) {
        if (!F_Killed && waited >= kTermDeadline) {
            SignalProgram(F_Current, SIGKILL);
            F_Killed = true;
        }
        return;
    }
    F_Timer.stop();
    Launch();
}

void TReplacingStarter::Launch()
{
    // Moved out before the reset; callers only reach Launch with a request pending.
    const TRequest request = std::move(*F_Pending);
    F_Pending.reset();
    F_Current = F_Starter ? F_Starter->Start(request.Program, request.Arguments, request.WorkingFolder)
                          : TStartedProgram{};
}

QString SiblingProgramPath(const QString &programName)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(programName);
}

} // namespace platform
