// Seeded random-action runs, for the tests that look for the next fault: a table of what a user
// does (name, weight, action), drawn from one seeded engine, with a log of every step. A failure
// names the seed and the steps that led there, and the same seed repeats the same steps: every
// draw comes from the engine, none from the clock or an address.
//
// Knobs, read from the environment by the tests that use this:
//   PV_RANDOM_SEEDS=S       the seeds to run in place of the test's own: "7", "1,5,9", "100-199"
//                           or a mix (to repeat a failure, or for a deeper search)
//   PV_RANDOM_STEPS=N       steps per seed in place of the test's own count
//   PV_RANDOM_LOG=FILE      every run that comes to its end, passed or failed, appends its seed
//                           and all its steps to FILE (to compare what one seed does in two
//                           builds); a crash prints its last steps instead (below)
// The numbers a run draws are mapped by this file, not by a standard library distribution, so a
// seed repeats on every build as long as the draws come one per statement: C++ leaves the order of
// two draws in one expression (the operands of +, the arguments of a call or of a constructor in
// parentheses) to the compiler, and gcc and clang pick differently.
//
// A crash (a signal or a sanitizer's report) prints the seed and the last steps too. A run that
// holds a TQtWarnings fails a step on the warnings Qt gives about the program's widgets.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <type_traits>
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
    // An action does its step and returns what it chose (values, places) for the log, or nothing.
    using TAction = std::function<std::string(TRandomActions &run)>;

    explicit TRandomActions(std::uint32_t seed) : F_Seed(seed), F_Engine(seed)
    {
        F_Previous = Active();
        Active() = this;
        InstallCrashReport();
    }
    ~TRandomActions()
    {
        AppendLog();
        Active() = F_Previous;
    }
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

    // An action the steps draw with the given weight: a callable taking this run or nothing, and
    // returning the text for the step's log line or nothing.
    template <class F>
    void Add(std::string name, int weight, F action)
    {
        F_Actions.push_back({std::move(name), std::max(weight, 0), Wrapped(std::move(action))});
    }
    // Adds what the running step drew to its log line.
    void Note(const std::string &detail)
    {
        if (!detail.empty())
            F_Log.back() += " " + detail;
    }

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
        // Logged before it runs, so a step that fails part-way is in the report.
        F_Log.push_back(std::to_string(F_Log.size() + 1) + ": " + chosen->Name);
        Note(chosen->Action(*this));
    }

    int Steps() const { return static_cast<int>(F_Log.size()); }
    // Every step so far as its log shows it.
    const std::vector<std::string> &Log() const { return F_Log; }
    // What went wrong, the seed that repeats it and the last steps before it.
    std::string Report(const std::string &what, int lastSteps = 60) const
    {
        std::string text = "Random actions, seed " + std::to_string(F_Seed) + ", step " + std::to_string(F_Log.size()) +
                           ": " + what + "\nRepeat with PV_RANDOM_SEEDS=" + std::to_string(F_Seed) +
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

    template <class F>
    static TAction Wrapped(F action)
    {
        if constexpr (std::is_invocable_v<F &, TRandomActions &>) {
            if constexpr (std::is_void_v<std::invoke_result_t<F &, TRandomActions &>>)
                return [a = std::move(action)](TRandomActions &run) mutable { a(run); return std::string(); };
            else
                return [a = std::move(action)](TRandomActions &run) mutable { return std::string(a(run)); };
        } else if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
            return [a = std::move(action)](TRandomActions &) mutable { a(); return std::string(); };
        } else {
            return [a = std::move(action)](TRandomActions &) mutable { return std::string(a()); };
        }
    }

    static TRandomActions *&Active()
    {
        static TRandomActions *active = nullptr;
        return active;
    }
    // The seed and every step to the file PV_RANDOM_LOG names, if it names one.
    void AppendLog() const
    {
        const QByteArray path = qgetenv("PV_RANDOM_LOG");
        if (path.isEmpty())
            return;
        std::ofstream out(path.constData(), std::ios::app);
        out << "seed " << F_Seed << ", " << F_Log.size() << " steps\n";
        for (const std::string &line : F_Log)
            out << line << '\n';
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

// Qt's warnings while it lives: what Qt says about the program's own widgets (an item view
// handed an editor it does not know, a layout asked the impossible) is a fault the step made, even
// when the window still looks right. Only the notes of the platform plugins are not: the offscreen
// platform says what it cannot do (raise a window, size hints), which the program never asked of
// it as a fault. Every message still reaches the handler that was there before.
class TQtWarnings {
public:
    TQtWarnings() : F_Installed(qInstallMessageHandler(&Handle))
    {
        const QMutexLocker lock(&Mutex());
        F_Outer = std::exchange(Active(), this);
        // Inside another watch, messages go on to the handler that one passes them to.
        F_Previous = F_Outer ? F_Outer->F_Previous : F_Installed;
    }
    ~TQtWarnings()
    {
        qInstallMessageHandler(F_Installed);
        const QMutexLocker lock(&Mutex());
        Active() = F_Outer;
    }
    TQtWarnings(const TQtWarnings &) = delete;
    TQtWarnings &operator=(const TQtWarnings &) = delete;

    // The warnings since the last call, one a line ("" when there were none).
    std::string Take()
    {
        const QMutexLocker lock(&Mutex());
        return std::exchange(F_Text, std::string());
    }

    // Whether a message is a platform plugin's note rather than something of the program's.
    static bool PlatformNote(const QMessageLogContext &context, const QString &message)
    {
        const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
        return category.startsWith("qt.qpa") || message.startsWith(QLatin1String("This plugin does not support")) ||
               message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"));
    }

private:
    static QMutex &Mutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static TQtWarnings *&Active()
    {
        static TQtWarnings *active = nullptr;
        return active;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QtMessageHandler previous = nullptr;
        {
            const QMutexLocker lock(&Mutex());
            if (TQtWarnings *watch = Active()) {
                previous = watch->F_Previous;
                if ((type == QtWarningMsg || type == QtCriticalMsg) && !PlatformNote(context, message))
                    watch->F_Text += (watch->F_Text.empty() ? "" : "\n") + message.toStdString();
            }
        }
        if (previous)
            previous(type, context, message);
    }

    QtMessageHandler F_Installed;          // the handler in place before this one
    QtMessageHandler F_Previous = nullptr; // where messages go on to
    TQtWarnings *F_Outer = nullptr;
    std::string F_Text;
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
