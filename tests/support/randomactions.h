// Seeded random-action runs for window tests: a table of what a user can do (name, weight, action),
// drawn step by step from a std::mt19937 so that a seed always repeats the same steps; a log of the
// steps taken for the failure message; and the environment knobs for longer searches:
//   PV_RANDOM_SEEDS  seeds to run instead of the test's own: "7", "1,5,9", "100-199" or a mix;
//   PV_RANDOM_STEPS  steps per seed instead of the test's own count.
// A run draws nothing from the time or from addresses, and the numbers it draws are mapped by this
// file (not by a standard library distribution), so a seed repeats on every build.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TRandomRun;

struct TRandomAction {
    std::string Name;
    int Weight = 1;
    // Does the action; returns what it chose (values, places) for the log, or nothing.
    std::function<std::string(TRandomRun &run)> Do;
};

class TRandomRun {
public:
    TRandomRun(std::uint32_t seed, std::vector<TRandomAction> actions)
        : F_Seed(seed), F_Engine(seed), F_Actions(std::move(actions))
    {
        for (const TRandomAction &a : F_Actions)
            F_TotalWeight += static_cast<std::uint64_t>(std::max(a.Weight, 0));
    }

    std::uint32_t Seed() const { return F_Seed; }
    int Steps() const { return static_cast<int>(F_Log.size()); }
    const std::vector<std::string> &Log() const { return F_Log; }

    // A whole number from Low to High, both included.
    int Pick(int low, int high)
    {
        if (high <= low)
            return low;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        return static_cast<int>(low + static_cast<std::int64_t>(F_Engine() % span));
    }
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    template <typename T>
    const T &PickOf(const std::vector<T> &items)
    {
        return items[static_cast<size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    // Draws the next action by weight, logs it and does it; returns its log line.
    const std::string &Step()
    {
        std::uint64_t r = F_TotalWeight > 0 ? F_Engine() % F_TotalWeight : 0;
        const TRandomAction *chosen = &F_Actions.front();
        for (const TRandomAction &a : F_Actions) {
            const auto w = static_cast<std::uint64_t>(std::max(a.Weight, 0));
            if (r < w) {
                chosen = &a;
                break;
            }
            r -= w;
        }
        F_Log.push_back(std::to_string(F_Log.size() + 1) + " " + chosen->Name);
        // Logged before it runs, so a step that fails part-way is in the message.
        const std::string detail = chosen->Do(*this);
        if (!detail.empty())
            F_Log.back() += " " + detail;
        return F_Log.back();
    }

    // What failed, with the seed, how to repeat it and the last steps that led there.
    std::string Failure(const std::string &what, size_t lastSteps = 40) const
    {
        std::string text = "seed " + std::to_string(F_Seed) + ", after step " + std::to_string(F_Log.size()) +
                           ": " + what + "\n  repeat with PV_RANDOM_SEEDS=" + std::to_string(F_Seed) +
                           " PV_RANDOM_STEPS=" + std::to_string(F_Log.size()) + "\n  steps:\n";
        const size_t first = F_Log.size() > lastSteps ? F_Log.size() - lastSteps : 0;
        if (first > 0)
            text += "    ... " + std::to_string(first) + " earlier steps\n";
        for (size_t i = first; i < F_Log.size(); ++i)
            text += "    " + F_Log[i] + "\n";
        return text;
    }

private:
    std::uint32_t F_Seed;
    std::mt19937 F_Engine;
    std::vector<TRandomAction> F_Actions;
    std::uint64_t F_TotalWeight = 0;
    std::vector<std::string> F_Log;
};

// The seeds PV_RANDOM_SEEDS names ("7", "1,5,9", "100-199", mixed), else Fixed.
inline std::vector<std::uint32_t> RandomSeeds(std::vector<std::uint32_t> fixed)
{
    const QByteArray value = qgetenv("PV_RANDOM_SEEDS").trimmed();
    if (value.isEmpty())
        return fixed;
    std::vector<std::uint32_t> seeds;
    for (const QByteArray &part : value.split(',')) {
        const QList<QByteArray> range = part.trimmed().split('-');
        bool ok1 = false, ok2 = false;
        const std::uint32_t from = range.value(0).toUInt(&ok1);
        const std::uint32_t to = range.size() == 2 ? range.value(1).toUInt(&ok2) : from;
        if (!ok1 || (range.size() == 2 && !ok2) || range.size() > 2 || to < from)
            continue;
        for (std::uint64_t s = from; s <= to; ++s)
            seeds.push_back(static_cast<std::uint32_t>(s));
    }
    return seeds.empty() ? fixed : seeds;
}

// The steps PV_RANDOM_STEPS names, else Fixed.
inline int RandomSteps(int fixed)
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("PV_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : fixed;
}

} // namespace testsupport
