// The repeating work of the viewer's window (held buttons, auto rotation, view animations, the
// delayed reload) as timer-driven loops: each tick runs on the event loop and says whether the
// loop goes on, so clicks, releases and paints are handled between ticks and nothing busy-waits.
#pragma once

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumetra {

class TTickLoop;

// A clock that loops can run on in place of the event loop's timers, so that a test decides when
// time passes: nothing ticks until Advance. A loop without an interval is due 1 ms after it
// starts, so each millisecond advanced is one pass of the event loop for it. The clock outlives
// the loops put on it.
class TManualClock final {
public:
    TManualClock() = default;
    TManualClock(const TManualClock &) = delete;
    TManualClock &operator=(const TManualClock &) = delete;

    std::chrono::milliseconds Now() const { return F_Now; }
    // Runs every tick that falls due within Duration, earliest first (loops due together in the
    // order they started), then moves the clock to its end. Returns how many ticks ran.
    int Advance(std::chrono::milliseconds duration);
    bool Idle() const { return F_Due.empty(); }

private:
    friend class TTickLoop;
    struct TDue {
        std::chrono::milliseconds At;
        std::uint64_t Order;
        TTickLoop *Loop;
    };
    void Schedule(TTickLoop *loop, std::chrono::milliseconds interval);
    void Cancel(const TTickLoop *loop);
    bool Scheduled(const TTickLoop *loop) const;

    std::vector<TDue> F_Due;
    std::chrono::milliseconds F_Now{0};
    std::uint64_t F_Order = 0;
};

class TTickLoop final {
public:
    // Tick runs Interval after Start and then Interval after each tick that answers true.
    TTickLoop(std::chrono::milliseconds interval, std::function<bool()> tick);
    ~TTickLoop();
    TTickLoop(const TTickLoop &) = delete;
    TTickLoop &operator=(const TTickLoop &) = delete;

    // Runs the loop on Clock (null: on the event loop's timers). Set while the loop is stopped.
    void SetClock(TManualClock *clock) { F_Clock = clock; }
    // Nothing when the loop is already running.
    void Start();
    // Drops the pending tick.
    void Stop();
    bool Running() const;
    std::chrono::milliseconds Interval() const { return F_Interval; }

private:
    friend class TManualClock;
    void Schedule();
    void Tick();

    std::chrono::milliseconds F_Interval;
    std::function<bool()> F_Tick;
    QTimer F_Timer;
    TManualClock *F_Clock = nullptr;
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
    void SetClock(TManualClock *clock) { F_Loop.SetClock(clock); }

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
