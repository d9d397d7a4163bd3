// Seeded random-action runs, for the tests that look for the next fault: a table of what a user
// does (name, weight, action), drawn from one seeded engine, with a log of every step. A failure
// names the seed and the steps that led there, and the same seed repeats the same steps: every
// draw comes from the engine, none from the clock or an address.
//
// Knobs, read from the environment by the tests that use this:
//   PV_RANDOM_SEED=S        run seed S only (to repeat a failure)
//   PV_RANDOM_SEEDS=N       run N seeds, PV_RANDOM_FIRST_SEED (default 1) and the ones after it
//   PV_RANDOM_STEPS=N       steps per seed in place of the test's own count
//
// A crash (a signal or a sanitizer's report) prints the seed and the last steps too.
#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define PV_RANDOM_HAVE_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PV_RANDOM_HAVE_SANITIZER 1
#endif
#ifdef PV_RANDOM_HAVE_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

class TRandomActions {
public:
    using TAction = std::function<void()>;

    explicit TRandomActions(std::uint32_t seed) : F_Seed(seed), F_Engine(seed)
    {
        F_Previous = Active();
        Active() = this;
        InstallCrashReport();
    }
    ~TRandomActions() { Active() = F_Previous; }
    TRandomActions(const TRandomActions &) = delete;
    TRandomActions &operator=(const TRandomActions &) = delete;

    std::uint32_t Seed() const { return F_Seed; }

    // A whole number in [Lo, Hi], drawn the same way with every standard library.
    int Uniform(int lo, int hi)
    {
        if (hi <= lo)
            return lo;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        const std::uint64_t range = std::uint64_t(F_Engine.max()) + 1;
        const std::uint64_t limit = range - range % span;
        std::uint64_t v = 0;
        do
            v = F_Engine();
        while (v >= limit);
        return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
    }
    bool Percent(int percent) { return Uniform(0, 99) < percent; }
    template <class T>
    T Pick(const std::vector<T> &items)
    {
        return items[static_cast<size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // An action the steps draw with the given weight.
    void Add(std::string name, int weight, TAction action)
    {
        F_Actions.push_back({std::move(name), weight, std::move(action)});
    }
    // Adds what the running step drew to its log line.
    void Note(const std::string &detail) { F_Log.back() += " " + detail; }

    // Draws one action by weight, logs it and runs it.
    void Step()
    {
        int total = 0;
        for (const TEntry &e : F_Actions)
            total += e.Weight;
        int pick = Uniform(0, total - 1);
        const TEntry *chosen = &F_Actions.front();
        for (const TEntry &e : F_Actions) {
            if (pick < e.Weight) {
                chosen = &e;
                break;
            }
            pick -= e.Weight;
        }
        F_Log.push_back(std::to_string(F_Log.size() + 1) + ": " + chosen->Name);
        chosen->Action();
    }

    int Steps() const { return static_cast<int>(F_Log.size()); }
    // Every step so far as its log shows it.
    const std::vector<std::string> &Log() const { return F_Log; }
    // What went wrong, the seed that repeats it and the last steps before it.
    std::string Report(const std::string &what, int lastSteps = 60) const
    {
        std::string text = "Random actions, seed " + std::to_string(F_Seed) + ", step " + std::to_string(F_Log.size()) +
                           ": " + what + "\nRepeat with PV_RANDOM_SEED=" + std::to_string(F_Seed) +
                           " PV_RANDOM_STEPS=" + std::to_string(F_Log.size()) + ". The steps before it:\n";
        const size_t from = F_Log.size() > size_t(lastSteps) ? F_Log.size() - size_t(lastSteps) : 0;
        for (size_t i = from; i < F_Log.size(); ++i)
            text += "  " + F_Log[i] + "\n";
        return text;
    }

private:
    struct TEntry {
        std::string Name;
        int Weight;
        TAction Action;
    };

    static TRandomActions *&Active()
    {
        static TRandomActions *active = nullptr;
        return active;
    }
    // Prints the report of the run that was going on; for a dying process, so it only writes.
    static void PrintActive()
    {
        static bool printed = false;
        if (std::exchange(printed, true))
            return;
        if (const TRandomActions *run = Active()) {
            const std::string text = run->Report("the process is dying");
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fflush(stderr);
        }
    }
    static void OnSignal(int signal)
    {
        std::signal(signal, SIG_DFL);
        PrintActive();
        std::raise(signal);
    }
    static void InstallCrashReport()
    {
        static bool installed = false;
        if (std::exchange(installed, true))
            return;
#ifdef PV_RANDOM_HAVE_SANITIZER
        // The sanitizer's own handlers report the fault first; an abort is left for us.
        __sanitizer_set_death_callback(&PrintActive);
        std::signal(SIGABRT, &OnSignal);
#else
        for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(signal, &OnSignal);
#endif
    }

    std::uint32_t F_Seed;
    std::mt19937 F_Engine;
    std::vector<TEntry> F_Actions;
    std::vector<std::string> F_Log;
    TRandomActions *F_Previous = nullptr;
};

// The seeds the environment asks for (PV_RANDOM_SEED, or PV_RANDOM_SEEDS from
// PV_RANDOM_FIRST_SEED); none when neither is set.
inline std::vector<std::uint32_t> RandomSeedsFromEnvironment()
{
    bool ok = false;
    const std::uint32_t one = qEnvironmentVariable("PV_RANDOM_SEED").toUInt(&ok);
    if (ok)
        return {one};
    const int count = qEnvironmentVariableIntValue("PV_RANDOM_SEEDS", &ok);
    if (!ok || count <= 0)
        return {};
    const std::uint32_t first = qEnvironmentVariable("PV_RANDOM_FIRST_SEED", QStringLiteral("1")).toUInt();
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(first + static_cast<std::uint32_t>(i));
    return seeds;
}

// PV_RANDOM_STEPS, or Fallback when it is not set.
inline int RandomStepsFromEnvironment(int fallback)
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("PV_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : fallback;
}

} // namespace testsupport
