/*
 * Runs repeating ticks either on a QTimer or on a manual clock that tests advance by hand. A
 * TTickLoop reschedules itself after a tick only when its callback returns true, through F_Clock
 * when that is set and through its single-shot timer otherwise. TManualClock keeps the due entries
 * and fires them in time order, breaking ties by the order in which they were scheduled.
 * THeldRepeat builds a held button's auto-repeat on a loop, and TWheelSteps turns wheel deltas
 * into whole steps.
 */
#include "lumetra/ui/tickloop.h"

#include <algorithm>
#include <utility>

namespace lumetra {

int TManualClock::Advance(std::chrono::milliseconds duration)
{
    // A negative duration counts as zero.
    const std::chrono::milliseconds end = F_Now + std::max(duration, std::chrono::milliseconds(0));
    int ticks = 0;
    for (;;) {
        // Looked up afresh each time: a tick may start or stop any loop.
        const auto next = std::min_element(F_Due.begin(), F_Due.end(), [](const TDue &a, const TDue &b) {
            return a.At != b.At ? a.At < b.At : a.Order < b.Order;
        });
        // Entries due exactly at the end still fire within this call.
        if (next == F_Due.end() || next->At > end)
            break;
        F_Now = next->At;
        TTickLoop *loop = next->Loop;
        // The entry is erased before the tick, so a reschedule from the tick adds a fresh entry
        // rather than meeting the old one.
        F_Due.erase(next);
        loop->Tick();
        ++ticks;
    }
    // The clock ends at the end of the duration even when the last tick fired earlier.
    F_Now = end;
    return ticks;
}

void TManualClock::Schedule(TTickLoop *loop, std::chrono::milliseconds interval)
{
    // At least 1 ms, so a loop that keeps rescheduling moves time forward and Advance ends; each
    // entry's Order number is higher than all before it.
    F_Due.push_back({F_Now + std::max(interval, std::chrono::milliseconds(1)), F_Order++, loop});
}

void TManualClock::Cancel(const TTickLoop *loop)
{
    std::erase_if(F_Due, [loop](const TDue &d) { return d.Loop == loop; });
}

bool TManualClock::Scheduled(const TTickLoop *loop) const
{
    return std::any_of(F_Due.begin(), F_Due.end(), [loop](const TDue &d) { return d.Loop == loop; });
}

TTickLoop::TTickLoop(std::chrono::milliseconds interval, std::function<bool()> tick)
    : F_Interval(interval), F_Tick(std::move(tick))
{
    F_Timer.setSingleShot(true);
    QObject::connect(&F_Timer, &QTimer::timeout, [this] { Tick(); });
}

TTickLoop::~TTickLoop() { Stop(); }

void TTickLoop::Start()
{
    // During a tick Running is true, so a Start from inside the callback does nothing and only the
    // callback's return value decides whether the loop runs again.
    if (!Running())
        Schedule();
}

void TTickLoop::Stop()
{
    F_Timer.stop();
    if (F_Clock)
        F_Clock->Cancel(this);
}

bool TTickLoop::Running() const
{
    return F_InTick || F_Timer.isActive() || (F_Clock && F_Clock->Scheduled(this));
}

void TTickLoop::Schedule()
{
    if (F_Clock)
        F_Clock->Schedule(this, F_Interval);
    else
        F_Timer.start(F_Interval);
}

void TTickLoop::Tick()
{
    F_InTick = true;
    const bool again = F_Tick();
    F_InTick = false;
    if (again)
        Schedule();
}

// A zero delay makes the press step at once, and the loop then repeats with a zero interval.
THeldRepeat::THeldRepeat(std::chrono::milliseconds delay, std::function<void()> step)
    : F_Step(std::move(step)), F_Immediate(delay.count() == 0), F_Loop(delay, [this] { return Tick(); })
{
}

void THeldRepeat::Press()
{
    // A press while the loop runs only marks the button held again.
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
    // A turn in the other direction drops the units left over from the previous direction.
    if ((delta > 0 && F_Pending < 0) || (delta < 0 && F_Pending > 0))
        F_Pending = 0;
    const long long total = static_cast<long long>(F_Pending) + delta;
    // Division truncates toward zero, so the leftover keeps the sign of the total; one and a half
    // steps' worth of units returns 1 and keeps half a step.
    const long long steps = total / kUnitsPerStep;
    F_Pending = static_cast<int>(total - steps * kUnitsPerStep);
    // Steps beyond the per-event limit are lost, since only the remainder below one step is kept.
    return static_cast<int>(std::clamp<long long>(steps, -kMaxStepsPerEvent, kMaxStepsPerEvent));
}

} // namespace lumetra
