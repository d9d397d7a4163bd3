#include "lumetra/ui/tickloop.h"

#include <algorithm>
#include <utility>

namespace lumetra {

TTickLoop::TTickLoop(std::chrono::milliseconds interval, std::function<bool()> tick)
    : F_Interval(interval), F_Tick(std::move(tick))
{
    F_Timer.setSingleShot(true);
    QObject::connect(&F_Timer, &QTimer::timeout, [this] { Tick(); });
}

void TTickLoop::Start()
{
    if (!F_Timer.isActive() && !F_InTick)
        F_Timer.start(F_Interval);
}

void TTickLoop::Tick()
{
    F_InTick = true;
    const bool again = F_Tick();
    F_InTick = false;
    if (again)
        F_Timer.start(F_Interval);
}

THeldRepeat::THeldRepeat(std::chrono::milliseconds delay, std::function<void()> step)
    : F_Step(std::move(step)), F_Immediate(delay.count() == 0), F_Loop(delay, [this] { return Tick(); })
{
}

void THeldRepeat::Press()
{
    const bool idle = !F_Loop.Running();
    F_Held = true;
    if (!idle)
        return;
    if (F_Immediate)
        F_Step();
    F_Loop.Start();
}

void THeldRepeat::Stop()
{
    F_Held = false;
    F_Loop.Stop();
}

bool THeldRepeat::Tick()
{
    if (F_Immediate) {
        // Step, let the events through, and step again while still held.
        if (!F_Held)
            return false;
        F_Step();
        return F_Held;
    }
    // The step that the press asked for comes even when the button was let go meanwhile.
    F_Step();
    return F_Held;
}

int TWheelSteps::Add(int delta)
{
    if ((delta > 0 && F_Pending < 0) || (delta < 0 && F_Pending > 0))
        F_Pending = 0;
    const long long total = static_cast<long long>(F_Pending) + delta;
    const long long steps = total / kUnitsPerStep;
    F_Pending = static_cast<int>(total - steps * kUnitsPerStep);
    return static_cast<int>(std::clamp<long long>(steps, -kMaxStepsPerEvent, kMaxStepsPerEvent));
}

} // namespace lumetra
