// Waiting in tests with a deadline: a test that waits for a modal dialog, a timer, a window or a
// child program either sees it in time or fails with a message and cleans up; it never hangs.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

class QDialog;

namespace testsupport {

using namespace std::chrono_literals;

// Acts on the next modal dialog once it is shown and its own exec() loop is running (so a close
// request cannot reach it before exec() listens). Arm it before the call that opens the dialog:
//
//     TModalWatch watch([](QDialog *d) { d->accept(); });
//     window.ShowSomething();          // runs the dialog's exec()
//     EXPECT_TRUE(watch.Acted());
//
// The action runs from the dialog's loop, apart from the watch's own timer, so the watch keeps its
// deadlines even when the action opens a further dialog. The watch records a test failure naming
// Description, and rejects every modal dialog still open so that each exec() returns and the test
// goes on to fail instead of hanging, when
// - no dialog runs its loop within Deadline of arming;
// - the action is still running at that deadline;
// - the dialog is still open a while after the action, or is hidden while its exec() loop goes on.
class TModalWatch {
public:
    using TAction = std::function<void(QDialog *)>;

    using TMatch = std::function<bool(const QDialog *)>;

    // With Match, the watch waits for the next modal dialog that matches and leaves others alone:
    // watches armed together answer the dialogs of a command in turn (a question, then the dialog
    // it leads to), whether each opens inside the one before or after it has closed.
    explicit TModalWatch(TAction action, std::chrono::milliseconds deadline = 10s,
                         QString description = QStringLiteral("modal dialog"), TMatch match = {});
    ~TModalWatch();
    TModalWatch(const TModalWatch &) = delete;
    TModalWatch &operator=(const TModalWatch &) = delete;

    // The action has run to its end.
    bool Acted() const { return F_ActionDone; }
    bool TimedOut() const { return F_TimedOut; }

private:
    enum class TState { Waiting, Acting, Closing, Finished };

    void Poll();
    void Act(QDialog *dialog);
    void CheckClosing(std::chrono::steady_clock::time_point now);
    void GiveUp(const QString &why);

    TAction F_Action;
    TMatch F_Match;
    QString F_Description;
    std::chrono::milliseconds F_Deadline;
    std::chrono::steady_clock::time_point F_Start;
    std::chrono::steady_clock::time_point F_ActedAt;
    std::chrono::nanoseconds F_OnCoreAtAct{0}; // the thread's time on and waiting for a core when it acted
    int F_BaseLoopLevel = 0;
    int F_DialogLoopLevel = 0;
    QPointer<QDialog> F_Dialog;
    TState F_State = TState::Waiting;
    bool F_ActionDone = false;
    bool F_SawHidden = false;
    bool F_TimedOut = false;
    QTimer F_Timer;
};

// Runs the event loop until Condition holds or the deadline passes; returns whether it held.
// Use it as ASSERT_TRUE(WaitUntil(...)) << "what did not happen";
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 10s);

// The same without running the event loop: no timer fires meanwhile, so a test can tell what a
// call did before the timers it started could act.
bool WaitWithoutEvents(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 10s);

// Whether the kernel keeps scheduler figures for this thread: without them the close grace of a
// watch counts the time a busy program spends after the action too, and a program busy for longer
// than the grace is called stuck. A test that needs the figures skips itself where they are not.
bool SchedulerFiguresAvailable();
// The file the figures are read from.
const std::string &SchedulerStatsPath();

// For its lifetime the watches read the scheduler figures from Path instead (a test of a machine
// without them names a missing file).
class TSchedulerStatsFile {
public:
    explicit TSchedulerStatsFile(std::string path);
    ~TSchedulerStatsFile();
    TSchedulerStatsFile(const TSchedulerStatsFile &) = delete;
    TSchedulerStatsFile &operator=(const TSchedulerStatsFile &) = delete;

private:
    std::string F_Previous;
};

// Rejects every modal dialog still open, innermost first, and ends the exec() loop of any dialog
// hidden before that loop listened (used by the watches and by clean-ups).
void RejectOpenModals();

// Bounds a call that runs an event loop but shows no dialog for a watch to answer: when the scope
// has not ended within Deadline, the test fails naming Description and every modal dialog's loop
// is ended, so the call returns.
class TLoopDeadline {
public:
    explicit TLoopDeadline(std::chrono::milliseconds deadline, QString description);
    TLoopDeadline(const TLoopDeadline &) = delete;
    TLoopDeadline &operator=(const TLoopDeadline &) = delete;

private:
    QTimer F_Timer;
};

} // namespace testsupport
