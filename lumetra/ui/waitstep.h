// A wait that keeps the program responsive: instead of looping until the time is up, the caller
// hands over what comes after the wait and returns to the event loop, which handles clicks and
// paints meanwhile. Destroying the step (or Stop) drops the pending continuation.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace lumetra {

class TWaitStep final {
public:
    TWaitStep();
    TWaitStep(const TWaitStep &) = delete;
    TWaitStep &operator=(const TWaitStep &) = delete;

    // Runs Then once Duration has passed; a wait already pending is replaced.
    void WaitWithMessages(std::chrono::milliseconds duration, std::function<void()> then);
    void Stop();
    bool Waiting() const { return F_Timer.isActive(); }

private:
    QTimer F_Timer;
    std::function<void()> F_Then;
};

} // namespace lumetra
