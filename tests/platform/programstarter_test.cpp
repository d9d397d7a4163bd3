// Starting programs: a started program is known by its process id and start time, so a signal
// never reaches another process with that id; the replacing starter ends the program it started
// before (SIGTERM, then SIGKILL after its deadline) before it starts the next, without holding up
// the event loop, and leaves every other process alone.
#include "platform/programstarter.h"
#include "support/modalwatch.h"
#include "support/processes.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace std::chrono_literals;
using platform::TReplacingStarter;
using platform::TStartedProgram;
using testsupport::RunningProcesses;
using testsupport::WaitUntil;
using testsupport::WaitWithoutEvents;

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// A program that runs until it is ended: exec'd by the shell so the started process is the
// program itself; IgnoreTerm makes it outlast SIGTERM. It lets go of the test's output, which the
// test runner reads until every holder has closed it.
QStringList Sleeper(bool ignoreTerm = false, const QString &tag = QStringLiteral("0"))
{
    return {QStringLiteral("-c"), (ignoreTerm ? QStringLiteral("trap '' TERM; ") : QString()) +
                                      QStringLiteral("exec sleep 60 >/dev/null 2>&1 # ") + tag};
}

// Starts detached and records every start.
class TRecordingDetachedStarter final : public platform::IProgramStarter {
public:
    TStartedProgram Start(const QString &program, const QStringList &arguments, const QString &workingFolder) override
    {
        Calls.push_back(arguments);
        const TStartedProgram started = F_Detached.Start(program, arguments, workingFolder);
        Started.push_back(started);
        return started;
    }
    std::vector<QStringList> Calls;
    std::vector<TStartedProgram> Started;

private:
    platform::TDetachedProgramStarter F_Detached;
};

class ReplacingStarter : public ::testing::Test {
protected:
    // Every program the test started ends with it; the sweep below misses one that is still the
    // shell about to become the sleeper.
    void TearDown() override
    {
        for (const TStartedProgram &program : Recorder.Started)
            platform::SignalProgram(program, SIGKILL);
    }

    std::vector<qint64> Sleeping() const { return RunningProcesses(F_Sleep, Folder.path()); }
    // A program started by someone else, in the same folder.
    TStartedProgram Stranger()
    {
        platform::TDetachedProgramStarter other;
        return other.Start(kShell, Sleeper(), Folder.path());
    }

    QTemporaryDir Folder;
    TRecordingDetachedStarter Recorder;

private:
    const QString F_Sleep = QStringLiteral("/bin/sleep");
    testsupport::TProcessSweep F_Sweep{F_Sleep, Folder.path()};
};

TEST(StartedProgram, IsKnownByItsIdAndStartTime)
{
    const qint64 self = ::getpid();
    const std::optional<quint64> start = platform::ProcessStartTime(self);
    ASSERT_TRUE(start.has_value());
    EXPECT_TRUE(platform::IsRunning({self, *start}));
    // The same id with another start time is another process (the id was used again).
    EXPECT_FALSE(platform::IsRunning({self, *start + 1}));
    EXPECT_FALSE(platform::SignalProgram({self, *start + 1}, SIGTERM));
    EXPECT_FALSE(platform::IsRunning({}));
    EXPECT_FALSE(platform::ProcessStartTime(0).has_value());
}

TEST_F(ReplacingStarter, EndsTheProgramItStartedBeforeStartingTheNext)
{
    // (the old program, how long it may take to end at most)
    const struct {
        bool IgnoresTerm;
        std::chrono::milliseconds EndsBefore;
        const char *How;
    } cases[] = {
        {false, TReplacingStarter::kTermDeadline, "ended by SIGTERM"},
        {true, TReplacingStarter::kTermDeadline + TReplacingStarter::kKillDeadline, "ended by SIGKILL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.How);
        Recorder.Calls.clear();
        Recorder.Started.clear();
        TReplacingStarter starter(&Recorder);
        starter.Start(kShell, Sleeper(c.IgnoresTerm), Folder.path());
        const TStartedProgram first = starter.Current();
        ASSERT_TRUE(first.Started());
        ASSERT_TRUE(WaitUntil([&] { return Sleeping() == std::vector<qint64>{first.Pid}; }, 5s))
            << "the first program did not run";

        // The next start returns at once, leaving the first program to end, and is made once the
        // first has gone. Until the event loop runs again the starter can only have sent SIGTERM
        // (SIGKILL comes from its timer): so the first program, waited for without the event loop,
        // ends when SIGTERM ends it and runs on when it ignores SIGTERM.
        QElapsedTimer clock;
        clock.start();
        starter.Start(kShell, Sleeper(), Folder.path());
        EXPECT_TRUE(starter.Waiting());
        EXPECT_EQ(Recorder.Calls.size(), 1u);
        if (c.IgnoresTerm) {
            EXPECT_TRUE(platform::IsRunning(first)) << "the start held up the event loop";
        } else {
            EXPECT_TRUE(WaitWithoutEvents([&] { return !platform::IsRunning(first); }, 10s))
                << "SIGTERM did not end it";
        }
        ASSERT_TRUE(WaitUntil([&] { return !starter.Waiting(); }, c.EndsBefore + 10s)) << "no second start";
        if (c.IgnoresTerm) {
            EXPECT_GE(clock.elapsed(), TReplacingStarter::kTermDeadline.count()) << "killed before its deadline";
        }
        EXPECT_FALSE(platform::IsRunning(first));
        const TStartedProgram second = starter.Current();
        ASSERT_TRUE(second.Started());
        EXPECT_NE(second.Pid, first.Pid);
        EXPECT_TRUE(WaitUntil([&] { return Sleeping() == std::vector<qint64>{second.Pid}; }, 5s))
            << "not exactly the second program runs";
        platform::SignalProgram(second, SIGKILL);
        ASSERT_TRUE(WaitUntil([&] { return Sleeping().empty(); }, 5s));
    }
}

TEST_F(ReplacingStarter, StartsAskedForWhileWaitingFoldIntoOneWithTheLastArguments)
{
    TReplacingStarter starter(&Recorder);
    starter.Start(kShell, Sleeper(false, QStringLiteral("first")), Folder.path());
    ASSERT_TRUE(WaitUntil([&] { return Sleeping() == std::vector<qint64>{starter.Current().Pid}; }, 5s));
    starter.Start(kShell, Sleeper(false, QStringLiteral("second")), Folder.path());
    starter.Start(kShell, Sleeper(false, QStringLiteral("third")), Folder.path());
    ASSERT_TRUE(WaitUntil([&] { return !starter.Waiting(); }, 5s));
    ASSERT_EQ(Recorder.Calls.size(), 2u);
    EXPECT_EQ(Recorder.Calls[1], Sleeper(false, QStringLiteral("third")));
    EXPECT_TRUE(WaitUntil([&] { return Sleeping() == std::vector<qint64>{starter.Current().Pid}; }, 5s));
}

TEST_F(ReplacingStarter, LeavesProgramsItDidNotStartAlone)
{
    const TStartedProgram stranger = Stranger();
    ASSERT_TRUE(stranger.Started());
    {
        TReplacingStarter starter(&Recorder);
        starter.Start(kShell, Sleeper(), Folder.path());
        starter.Start(kShell, Sleeper(), Folder.path());
        ASSERT_TRUE(WaitUntil([&] { return !starter.Waiting(); }, 5s));
        ASSERT_EQ(Recorder.Started.size(), 2u);
        EXPECT_FALSE(platform::IsRunning(Recorder.Started[0]));
        std::vector<qint64> expected = {stranger.Pid, starter.Current().Pid};
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(WaitUntil([&] { return Sleeping() == expected; }, 5s)) << "the stranger was ended";
        platform::SignalProgram(starter.Current(), SIGKILL);
    }

    // A process that got the id of the program started before (the id, another start time) is
    // not signalled, and the next start is made at once.
    class TImpostorStarter final : public platform::IProgramStarter {
    public:
        explicit TImpostorStarter(TStartedProgram impostor) : F_Impostor(impostor) {}
        TStartedProgram Start(const QString &, const QStringList &, const QString &) override { return F_Impostor; }

    private:
        TStartedProgram F_Impostor;
    } impostor({stranger.Pid, stranger.StartTime + 1});
    TReplacingStarter starter(&impostor);
    starter.Start(kShell, Sleeper(), Folder.path());
    starter.SetStarter(&Recorder);
    starter.Start(kShell, Sleeper(), Folder.path());
    EXPECT_FALSE(starter.Waiting());
    EXPECT_FALSE(WaitUntil([&] { return !platform::IsRunning(stranger); }, 300ms)) << "the stranger was ended";
}

TEST_F(ReplacingStarter, GoingAwayEndsNothingAndMakesAWaitingStart)
{
    TStartedProgram last;
    {
        TReplacingStarter starter(&Recorder);
        starter.Start(kShell, Sleeper(), Folder.path());
        last = starter.Current();
    }
    EXPECT_TRUE(platform::IsRunning(last)) << "the program ended with the starter";

    {
        TReplacingStarter starter(&Recorder);
        starter.Start(kShell, Sleeper(true), Folder.path());
        const TStartedProgram stubborn = starter.Current();
        starter.Start(kShell, Sleeper(), Folder.path());
        ASSERT_TRUE(starter.Waiting());
        Recorder.Started.clear();
        platform::SignalProgram(stubborn, SIGKILL);
    }
    ASSERT_EQ(Recorder.Started.size(), 1u) << "the waiting start was not made";
    EXPECT_TRUE(platform::IsRunning(Recorder.Started[0]));
}

} // namespace
