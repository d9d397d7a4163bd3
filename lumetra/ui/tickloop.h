// The repeating work of the viewer's window (held buttons, auto rotation, view animations, the
// delayed reload) as timer-driven loops: each tick runs on the event loop and says whether the
// loop goes on, so clicks, releases and paints are handled between ticks and nothing busy-waits.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace lumetra {

class TTickLoop final {
public:
    // Tick runs Interval after Start and then Interval after each tick that answers true.
    TTickLoop(std::chrono::milliseconds interval, std::function<bool()> tick);
    TTickLoop(const TTickLoop &) = delete;
    TTickLoop &operator=(const TTickLoop &) = delete;

    // Nothing when the loop is already running.
    void Start();
    // Drops the pending tick.
    void Stop() { F_Timer.stop(); }
    bool Running() const { return F_Timer.isActive() || F_InTick; }
    std::chrono::milliseconds Interval() const { return F_Interval; }

private:
    void Tick();

    std::chrono::milliseconds F_Interval;
    std::function<bool()> F_Tick;
    QTimer F_Timer;
    bool F_InTick = false;
};

// A button that repeats its step while it is held. With a Delay the first step comes Delay after
// the press and then every Delay while held, so a quick click makes exactly one step; without one
// the press makes a step at once and the steps follow one another while held.
class THeldRepeat final {
public:
    THeldRepeat(std::chrono::milliseconds delay, std::function<void()> step);

    void Press();
    void Release() { F_Held = false; }
    // Release and drop any pending step.
    void Stop();
    bool Held() const { return F_Held; }
    bool Running() const { return F_Loop.Running(); }

private:
    bool Tick();

    std::function<void()> F_Step;
    bool F_Held = false;
    bool F_Immediate;
    TTickLoop F_Loop;
};

// Turns wheel angle deltas into zoom steps: one step per 120 units (one notch of a common wheel),
// so fine-grained wheels and touchpads add up their small deltas. A turn the other way starts
// afresh.
class TWheelSteps final {
public:
    static constexpr int kUnitsPerStep = 120;
    // A bound on the steps one event can make, whatever delta it reports.
    static constexpr int kMaxStepsPerEvent = 10;
    // The whole steps the delta completes: positive for zooming in, negative for zooming out.
    int Add(int delta);
    void Reset() { F_Pending = 0; }

private:
    int F_Pending = 0;
};

} // namespace lumetra
