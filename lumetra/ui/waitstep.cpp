#include "lumetra/ui/waitstep.h"

namespace lumetra {

TWaitStep::TWaitStep()
{
    F_Timer.setSingleShot(true);
    F_Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&F_Timer, &QTimer::timeout, [this] {
        // Taken out first: the continuation may start the next wait.
        auto then = std::move(F_Then);
        F_Then = nullptr;
        if (then)
            then();
    });
}

void TWaitStep::WaitWithMessages(std::chrono::milliseconds duration, std::function<void()> then)
{
    F_Then = std::move(then);
    F_Timer.start(duration);
}

void TWaitStep::Stop()
{
    F_Timer.stop();
    F_Then = nullptr;
}

} // namespace lumetra
