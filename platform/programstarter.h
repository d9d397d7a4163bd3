// Starting another program: by absolute path with an argument list and a working folder, never
// through a shell, so no text can change what runs. A started program is known by its process id
// and the start time the system gave it, so that a later signal never reaches another process that
// happens to get the same id; a replacing starter keeps at most one program of its own running.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace platform {

struct TStartedProgram {
    qint64 Pid = 0;
    // In clock ticks after boot, as /proc/<pid>/stat gives it; 0 when it could not be read.
    quint64 StartTime = 0;
    bool Started() const { return Pid > 0; }
};

// The start time of the process with the id, or nothing when no such process runs (one that has
// ended and waits for its parent counts as ended).
std::optional<quint64> ProcessStartTime(qint64 pid);

// The process started as Program still runs: same id, same start time.
bool IsRunning(const TStartedProgram &program);

// Sends Signal to Program only while it is still the process that was started; false otherwise.
bool SignalProgram(const TStartedProgram &program, int signal);

class IProgramStarter {
public:
    virtual ~IProgramStarter() = default;
    // Starts the program detached; not Started() when it could not be started.
    virtual TStartedProgram Start(const QString &program, const QStringList &arguments,
                                  const QString &workingFolder) = 0;
};

class TDetachedProgramStarter final : public IProgramStarter {
public:
    TStartedProgram Start(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
};

// Starts programs through a starter so that one of them at a time runs: a start while the program
// it started before still runs first ends that one, politely (SIGTERM), and for good (SIGKILL) when
// it has not gone after kTermDeadline; the new one starts once the old one has gone (or, should it
// hang on after SIGKILL, after kKillDeadline more). The wait runs on a timer, so the caller's event
// loop goes on; starts asked for meanwhile fold into one, with the last arguments. Processes it did
// not start are never signalled, and nothing is ended when the starter goes: a start still waiting
// then is made at once.
class TReplacingStarter {
public:
    static constexpr std::chrono::milliseconds kTermDeadline{1500};
    static constexpr std::chrono::milliseconds kKillDeadline{1000};
    static constexpr std::chrono::milliseconds kPoll{20};

    explicit TReplacingStarter(IProgramStarter *starter = nullptr);
    ~TReplacingStarter();
    TReplacingStarter(const TReplacingStarter &) = delete;
    TReplacingStarter &operator=(const TReplacingStarter &) = delete;

    void SetStarter(IProgramStarter *starter) { F_Starter = starter; }
    void Start(const QString &program, const QStringList &arguments, const QString &workingFolder);

    // The program started last (not Started() before the first start or when it failed).
    const TStartedProgram &Current() const { return F_Current; }
    // A start waits for the program before it to end.
    bool Waiting() const { return F_Timer.isActive(); }

private:
    struct TRequest {
        QString Program;
        QStringList Arguments;
        QString WorkingFolder;
    };

    void Tick();
    void Launch();

    IProgramStarter *F_Starter;
    TStartedProgram F_Current;
    std::optional<TRequest> F_Pending;
    bool F_Killed = false;
    QElapsedTimer F_Clock;
    QTimer F_Timer;
};

// The absolute path of a program that sits next to the running one ("lumetra" beside "pivora").
QString SiblingProgramPath(const QString &programName);

} // namespace platform
