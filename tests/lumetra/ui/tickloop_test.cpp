// The timer loops of the viewer's window: held buttons with and without a delay, quick clicks,
// and the wheel's step accumulation.
#include "lumetra/ui/tickloop.h"
#include "support/modalwatch.h"
#include "viewerfakes.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using lumetra::THeldRepeat;
using lumetra::TManualClock;
using lumetra::TTickLoop;
using lumetra::TWheelSteps;
using testsupport::WaitUntil;

using uitest::Pump;

namespace {

TEST(HeldRepeat, AQuickClickOnADelayedButtonStepsOnceAfterTheDelay)
{
    int steps = 0;
    QElapsedTimer clock;
    qint64 at = -1;
    THeldRepeat pan(150ms, [&] {
        ++steps;
        at = clock.elapsed();
    });
    clock.start();
    pan.Press();
    pan.Release();
    EXPECT_EQ(steps, 0) << "nothing before the delay";
    ASSERT_TRUE(WaitUntil([&] { return steps == 1; })) << "the click's step never came";
    EXPECT_GE(at, 140);
    Pump(400ms);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(pan.Running());
}

// On the event loop's timers a busy machine can make steps late, never early: each step comes at
// least the delay after the one before (less the 5 % a coarse timer may fire early), and after the
// release only the step then due. The steps' exact times are checked on a manual clock below.
TEST(HeldRepeat, AHeldDelayedButtonStepsNoSoonerThanEvery150Milliseconds)
{
    std::vector<qint64> at;
    QElapsedTimer clock;
    THeldRepeat pan(150ms, [&] { at.push_back(clock.elapsed()); });
    clock.start();
    pan.Press();
    ASSERT_TRUE(WaitUntil([&] { return at.size() >= 4; })) << "held, it keeps stepping";
    pan.Release();
    const size_t released = at.size();
    ASSERT_TRUE(WaitUntil([&] { return !pan.Running(); }));
    EXPECT_EQ(at.size(), released + 1) << "the step due at the release, and no more";
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i] - (i == 0 ? 0 : at[i - 1]), 140) << "step " << i;
}

TEST(HeldRepeat, AButtonWithoutDelayStepsAtOnceAndWhileHeld)
{
    int steps = 0;
    THeldRepeat rotate(0ms, [&] { ++steps; });
    rotate.Press();
    EXPECT_EQ(steps, 1) << "the press itself steps";
    rotate.Release();
    Pump(100ms);
    EXPECT_EQ(steps, 1) << "a quick click is one step";

    rotate.Press();
    ASSERT_TRUE(WaitUntil([&] { return steps >= 20; })) << "held, it keeps stepping";
    rotate.Release();
    ASSERT_TRUE(WaitUntil([&] { return !rotate.Running(); }));
    const int after = steps;
    Pump(50ms);
    EXPECT_EQ(steps, after);
}

TEST(HeldRepeat, StopDropsThePendingStep)
{
    int steps = 0;
    THeldRepeat pan(150ms, [&] { ++steps; });
    pan.Press();
    pan.Stop();
    EXPECT_FALSE(pan.Running());
    EXPECT_FALSE(pan.Held());
    Pump(300ms);
    EXPECT_EQ(steps, 0);
}

TEST(TickLoop, RunsUntilItsTickSaysStopAndStartsOnlyOnce)
{
    int ticks = 0;
    TTickLoop loop(0ms, [&] { return ++ticks < 5; });
    loop.Start();
    loop.Start();
    ASSERT_TRUE(WaitUntil([&] { return !loop.Running(); }));
    EXPECT_EQ(ticks, 5);
}

// On a manual clock nothing ticks until the test advances it; due ticks run earliest first, a
// loop without an interval once per millisecond, and a stopped or freed loop never.
TEST(ManualClock, TicksRunOnlyWhenAdvancedAndInTheOrderTheyFallDue)
{
    TManualClock clock;
    std::vector<std::string> ticks;
    THeldRepeat pan(150ms, [&] { ticks.push_back("pan@" + std::to_string(clock.Now().count())); });
    THeldRepeat rotate(0ms, [&] { ticks.push_back("rotate@" + std::to_string(clock.Now().count())); });
    TTickLoop delay(1000ms, [&] {
        ticks.push_back("delay@" + std::to_string(clock.Now().count()));
        return false;
    });
    pan.SetClock(&clock);
    rotate.SetClock(&clock);
    delay.SetClock(&clock);

    delay.Start();
    pan.Press();
    rotate.Press();
    EXPECT_EQ(ticks, std::vector<std::string>{"rotate@0"}) << "only the undelayed press steps at once";
    Pump(200ms);
    EXPECT_EQ(ticks.size(), 1u) << "the event loop's time does not move the clock";
    EXPECT_TRUE(pan.Running() && rotate.Running() && delay.Running());

    EXPECT_EQ(clock.Advance(2ms), 2);
    rotate.Release();
    clock.Advance(1ms);
    EXPECT_FALSE(rotate.Running()) << "the tick after the release ends it";
    EXPECT_EQ(clock.Advance(300ms), 2);
    pan.Release();
    clock.Advance(1000ms);
    EXPECT_EQ(ticks, (std::vector<std::string>{"rotate@0", "rotate@1", "rotate@2", "pan@150", "pan@300", "pan@450",
                                               "delay@1000"}));
    EXPECT_TRUE(clock.Idle());

    {
        THeldRepeat gone(150ms, [&] { ticks.push_back("gone"); });
        gone.SetClock(&clock);
        gone.Press();
        delay.Start();
        delay.Stop();
    }
    EXPECT_TRUE(clock.Idle()) << "stopped and freed loops leave nothing due";
    EXPECT_EQ(clock.Advance(1000ms), 0);
}

TEST(WheelSteps, OneStepPer120UnitsWithSmallDeltasAddedUp)
{
    struct {
        const char *what;
        std::vector<int> deltas;
        std::vector<int> steps;
    } const cases[] = {
        {"one notch each way", {120, -120}, {1, -1}},
        {"touchpad deltas add up", {40, 40, 40, 40, 40, 40}, {0, 0, 1, 0, 0, 1}},
        {"two notches at once", {240}, {2}},
        {"a turn back starts afresh", {100, -30, -90}, {0, 0, -1}},
        {"a huge delta is bounded", {1 << 30}, {TWheelSteps::kMaxStepsPerEvent}},
        {"rests carry over", {150, 90}, {1, 1}},
    };
    for (const auto &c : cases) {
        TWheelSteps wheel;
        std::vector<int> got;
        for (int d : c.deltas)
            got.push_back(wheel.Add(d));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

} // namespace
