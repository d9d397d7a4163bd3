#include "support/modalwatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

namespace {
// How long a dialog may stay open after the action before the watch calls its close lost.
constexpr auto kCloseGrace = 3s;

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

long long Milliseconds(std::chrono::steady_clock::duration d)
{
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

std::string &SchedulerStatsFile()
{
    static std::string path = "/proc/thread-self/schedstat";
    return path;
}

// How long this thread has run on a core and waited for one, together, from the kernel's scheduler
// statistics (nothing where it keeps none). The close grace leaves it out and counts only the time
// the thread slept: a dialog left open, or hidden with its exec() loop going on, idles, and the
// thread sleeps between the watch's ticks; a program busy after the action (a long calculation,
// slower still on a machine busy with other work) runs or waits for a core, and is slow, not stuck.
// Where the kernel keeps no figures (the file is missing, or a kernel built without the statistics
// leaves it at zeros) the grace counts all the time since the action.
std::optional<std::chrono::nanoseconds> ReadOnCore()
{
    std::ifstream stats(SchedulerStatsFile());
    long long running = 0, waiting = 0;
    if (stats >> running >> waiting && running > 0 && waiting >= 0)
        return std::chrono::nanoseconds(running + waiting);
    return std::nullopt;
}

std::chrono::nanoseconds OnCore() { return ReadOnCore().value_or(std::chrono::nanoseconds{}); }
} // namespace

bool SchedulerFiguresAvailable() { return ReadOnCore().has_value(); }

const std::string &SchedulerStatsPath() { return SchedulerStatsFile(); }

TSchedulerStatsFile::TSchedulerStatsFile(std::string path)
    : F_Previous(std::exchange(SchedulerStatsFile(), std::move(path)))
{
}

TSchedulerStatsFile::~TSchedulerStatsFile() { SchedulerStatsFile() = std::move(F_Previous); }

TModalWatch::TModalWatch(TAction action, std::chrono::milliseconds deadline, QString description, TMatch match)
    : F_Action(std::move(action)), F_Match(std::move(match)), F_Description(std::move(description)), F_Deadline(deadline),
      F_Start(std::chrono::steady_clock::now()), F_BaseLoopLevel(LoopLevel())
{
    F_Timer.setInterval(5);
    QObject::connect(&F_Timer, &QTimer::timeout, [this] { Poll(); });
    F_Timer.start();
}

TModalWatch::~TModalWatch()
{
    F_Timer.stop();
    if (F_State == TState::Waiting && !F_TimedOut)
        ADD_FAILURE() << "no " << F_Description.toStdString() << " was shown";
    else if (!F_ActionDone && !F_TimedOut)
        ADD_FAILURE() << "the test never got to act on the " << F_Description.toStdString();
}

void TModalWatch::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    switch (F_State) {
    case TState::Waiting: {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // exec() shows the dialog and then enters its loop one level deeper than where the watch
        // was armed; a timer can only fire inside that loop, but check it all the same.
        if (dialog && dialog->isVisible() && LoopLevel() > F_BaseLoopLevel && (!F_Match || F_Match(dialog))) {
            F_State = TState::Acting;
            F_Dialog = dialog;
            F_DialogLoopLevel = LoopLevel();
            F_ActedAt = now;
            // Posted, so that this timer keeps running while the action runs (a nested dialog the
            // action opens is still bounded by the watch's deadlines).
            QMetaObject::invokeMethod(
                &F_Timer, [this, target = QPointer<QDialog>(dialog)] { Act(target); }, Qt::QueuedConnection);
            return;
        }
        if (now - F_Start > F_Deadline)
            GiveUp(QStringLiteral("no %1 was shown within %2 ms").arg(F_Description).arg(F_Deadline.count()));
        return;
    }
    case TState::Acting:
        if (now - F_ActedAt > F_Deadline)
            GiveUp(QStringLiteral("the test's action on the %1 did not end within %2 ms")
                       .arg(F_Description)
                       .arg(F_Deadline.count()));
        return;
    case TState::Closing:
        CheckClosing(now);
        return;
    case TState::Finished:
        return;
    }
}

void TModalWatch::Act(QDialog *dialog)
{
    if (F_State != TState::Acting)
        return;
    if (!dialog || !dialog->isVisible()) {
        GiveUp(QStringLiteral("the %1 closed before the test could act on it").arg(F_Description));
        return;
    }
    F_Action(dialog);
    F_ActionDone = true;
    if (F_State != TState::Acting) // gave up while the action ran
        return;
    F_State = TState::Closing;
    F_ActedAt = std::chrono::steady_clock::now();
    F_OnCoreAtAct = OnCore();
    F_SawHidden = !F_Dialog || !F_Dialog->isVisible();
}

void TModalWatch::CheckClosing(std::chrono::steady_clock::time_point now)
{
    const auto finish = [this] {
        F_State = TState::Finished;
        F_Timer.stop();
    };
    // Deleted, or its exec() has returned.
    if (!F_Dialog || LoopLevel() < F_DialogLoopLevel)
        return finish();
    QWidget *top = QApplication::activeModalWidget();
    const auto spent = now - F_ActedAt - (OnCore() - F_OnCoreAtAct); // slept since the action
    if (!F_Dialog->isVisible()) {
        F_SawHidden = true;
        if (top && top != F_Dialog) // the program has gone on to its next dialog
            return finish();
        if (spent > kCloseGrace)
            GiveUp(QStringLiteral("the %1 was hidden but its exec() loop still ran %2 ms after the test acted on it")
                       .arg(F_Description)
                       .arg(Milliseconds(kCloseGrace)));
        return;
    }
    if (F_SawHidden) // shown again: a later exec() of the same dialog, for another watch
        return finish();
    if (spent > kCloseGrace)
        GiveUp(QStringLiteral("the %1 was still open %2 ms after the test acted on it")
                   .arg(F_Description)
                   .arg(Milliseconds(kCloseGrace)));
}

void TModalWatch::GiveUp(const QString &why)
{
    F_TimedOut = true;
    F_State = TState::Finished;
    F_Timer.stop();
    ADD_FAILURE() << why.toStdString();
    RejectOpenModals();
}

void RejectOpenModals()
{
    // Innermost first; each reject() ends that dialog's exec().
    for (int guard = 0; guard < 16; ++guard) {
        const QPointer<QWidget> widget = QApplication::activeModalWidget();
        if (!widget)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(widget.data()))
            dialog->reject();
        else
            widget->close();
        if (widget && widget->isVisible())
            widget->hide();
    }
    // A dialog that was hidden before its exec() loop listened leaves that loop running with
    // nothing on screen to end it; shown again and rejected, it ends the loop.
    if (LoopLevel() == 0)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QPointer<QDialog> dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isHidden() && dialog->testAttribute(Qt::WA_ShowModal)) {
            dialog->show();
            if (dialog)
                dialog->reject();
        }
    }
}

TLoopDeadline::TLoopDeadline(std::chrono::milliseconds deadline, QString description)
{
    F_Timer.setSingleShot(true);
    QObject::connect(&F_Timer, &QTimer::timeout, [deadline, description = std::move(description)] {
        ADD_FAILURE() << description.toStdString() << " did not end within "
                      << static_cast<long long>(deadline.count()) << " ms";
        RejectOpenModals();
    });
    F_Timer.start(deadline);
}

namespace {
bool PollUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline, bool runEvents)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > deadline.count())
            return condition();
        if (runEvents)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
} // namespace

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    return PollUntil(condition, deadline, true);
}

bool WaitWithoutEvents(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    return PollUntil(condition, deadline, false);
}

} // namespace testsupport
