// Waiting in tests with a deadline: a test that waits for a modal dialog, a timer, a window or a
// child program either sees it in time or fails with a message and cleans up; it never hangs.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class QDialog;

namespace testsupport {

using namespace std::chrono_literals;

// Acts on the next modal dialog once it is shown and its own event loop is running (so a close
// request cannot reach it before exec() listens). Arm it before the call that opens the dialog:
//
//     TModalWatch watch([](QDialog *d) { d->accept(); });
//     window.ShowSomething();          // runs the dialog's exec()
//     EXPECT_TRUE(watch.Acted());
//
// When no dialog appears in time, or the dialog is still open a while after the action, the watch
// records a test failure naming Description and rejects every modal dialog still open, so exec()
// returns and the test goes on to fail instead of hanging.
class TModalWatch {
public:
    using TAction = std::function<void(QDialog *)>;

    explicit TModalWatch(TAction action, std::chrono::milliseconds deadline = 10s,
                         QString description = QStringLiteral("modal dialog"));
    ~TModalWatch();
    TModalWatch(const TModalWatch &) = delete;
    TModalWatch &operator=(const TModalWatch &) = delete;

    bool Acted() const { return F_Acted; }
    bool TimedOut() const { return F_TimedOut; }

private:
    void Poll();
    void GiveUp(const QString &why);

    TAction F_Action;
    QString F_Description;
    std::chrono::milliseconds F_Deadline;
    std::chrono::steady_clock::time_point F_Start;
    std::chrono::steady_clock::time_point F_ActedAt;
    int F_BaseLoopLevel = 0;
    QPointer<QDialog> F_Dialog;
    bool F_Acted = false;
    bool F_TimedOut = false;
    bool F_Finished = false;
    QTimer F_Timer;
};

// Runs the event loop until Condition holds or the deadline passes; returns whether it held.
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 10s);

// Rejects every modal dialog still open (used by the watch and by test fixtures' clean-up).
void RejectOpenModals();

} // namespace testsupport
