#include "support/modalwatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
// How long a dialog may stay open after the action before the watch calls it lost.
constexpr auto kCloseGrace = 3s;
} // namespace

TModalWatch::TModalWatch(TAction action, std::chrono::milliseconds deadline, QString description)
    : F_Action(std::move(action)), F_Description(std::move(description)), F_Deadline(deadline),
      F_Start(std::chrono::steady_clock::now()), F_BaseLoopLevel(QThread::currentThread()->loopLevel())
{
    F_Timer.setInterval(5);
    QObject::connect(&F_Timer, &QTimer::timeout, [this] { Poll(); });
    F_Timer.start();
}

TModalWatch::~TModalWatch()
{
    F_Timer.stop();
    if (!F_Acted && !F_TimedOut)
        ADD_FAILURE() << "no " << F_Description.toStdString() << " was shown";
}

void TModalWatch::Poll()
{
    if (F_Finished)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!F_Acted) {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The dialog's own loop runs one level deeper than where the watch was armed; before that,
        // exec() has shown the dialog but would not yet notice a close.
        const bool loopRuns = QThread::currentThread()->loopLevel() > F_BaseLoopLevel;
        if (dialog && dialog->isVisible() && loopRuns) {
            F_Acted = true;
            F_Dialog = dialog;
            F_ActedAt = now;
            F_Action(dialog);
            return;
        }
        if (now - F_Start > F_Deadline)
            GiveUp(QStringLiteral("no %1 was shown within %2 ms")
                       .arg(F_Description)
                       .arg(static_cast<long long>(F_Deadline.count())));
        return;
    }
    // Acted: the dialog must close (or a next one, which another watch answers, take its place).
    if (!F_Dialog || !F_Dialog->isVisible() || QApplication::activeModalWidget() != F_Dialog) {
        F_Finished = true;
        F_Timer.stop();
        return;
    }
    if (now - F_ActedAt > kCloseGrace)
        GiveUp(QStringLiteral("the %1 was still open %2 ms after the test acted on it")
                   .arg(F_Description)
                   .arg(static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(kCloseGrace).count())));
}

void TModalWatch::GiveUp(const QString &why)
{
    F_TimedOut = true;
    F_Finished = true;
    F_Timer.stop();
    ADD_FAILURE() << why.toStdString();
    RejectOpenModals();
}

void RejectOpenModals()
{
    // Innermost first; each reject() ends that dialog's exec().
    for (int guard = 0; guard < 16; ++guard) {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->reject();
        if (dialog->isVisible())
            dialog->hide();
    }
}

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > deadline.count())
            return condition();
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport
