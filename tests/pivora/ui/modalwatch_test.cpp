// The watches that keep the dialog tests from hanging: each way a dialog can be left open ends in
// one failure with a message and the dialog's exec() returning.
#include "support/modalwatch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::TLoopDeadline;
using testsupport::TModalWatch;
using testsupport::TSchedulerStatsFile;

TEST(ModalWatch, ActsOnlyOnceTheDialogsOwnLoopRuns)
{
    // Showing a splash-screen window outside the application's loop handles pending events
    // inside show(), before exec() listens; the watch's tick is due by then and must wait.
    QDialog dialog(nullptr, Qt::SplashScreen);
    int levelAtAction = -1;
    const TModalWatch watch([&levelAtAction](QDialog *d) {
        levelAtAction = QThread::currentThread()->loopLevel();
        d->accept();
    });
    QThread::msleep(20);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(levelAtAction, 1);
}

TEST(ModalWatch, EachWayOfLeavingADialogOpenFailsAndEndsIt)
{
    struct TCase {
        const char *Failure;
        std::chrono::milliseconds Deadline;
        std::function<void(QDialog *)> Action;
    };
    const TCase cases[] = {
        {"the idle dialog was still open 3000 ms after the test acted on it", 10s, [](QDialog *) {}},
        {"the test's action on the idle dialog did not end within 3000 ms", 3s,
         [](QDialog *d) {
             QDialog unanswered(d);
             unanswered.exec();
         }},
    };
    // With the kernel's scheduler figures, and as on a machine without them.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string statsFiles[] = {testsupport::SchedulerStatsPath(),
                                      folder.filePath(QStringLiteral("missing")).toStdString()};
    for (const std::string &stats : statsFiles) {
        const TSchedulerStatsFile readFrom(stats);
        for (const TCase &c : cases) {
            QDialog dialog;
            int result = -1;
            EXPECT_NONFATAL_FAILURE(
                {
                    const TModalWatch watch(c.Action, c.Deadline, QStringLiteral("idle dialog"));
                    result = dialog.exec();
                },
                c.Failure);
            EXPECT_EQ(result, QDialog::Rejected) << c.Failure << " (" << stats << ")";
            EXPECT_FALSE(dialog.isVisible()) << stats;
        }
    }
}

TEST(ModalWatch, SchedulerFiguresAreMissingWhereTheKernelKeepsNone)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string zeros = folder.filePath(QStringLiteral("schedstat")).toStdString();
    std::ofstream(zeros) << "0 0 0\n";
    {
        const TSchedulerStatsFile readFrom(folder.filePath(QStringLiteral("missing")).toStdString());
        EXPECT_FALSE(testsupport::SchedulerFiguresAvailable());
    }
    {
        const TSchedulerStatsFile readFrom(zeros);
        EXPECT_FALSE(testsupport::SchedulerFiguresAvailable());
    }
    const std::string counted = folder.filePath(QStringLiteral("counted")).toStdString();
    std::ofstream(counted) << "1500 200 7\n";
    const TSchedulerStatsFile readFrom(counted);
    EXPECT_TRUE(testsupport::SchedulerFiguresAvailable());
}

TEST(ModalWatch, AProgramBusyAfterTheActionIsNotCalledStuck)
{
    // The program works on after the test's action, longer than the close grace (a long
    // calculation, on a busy machine longer still), letting the watch tick meanwhile, and then
    // closes the dialog: it was never stuck, as the thread never idled. Only the kernel's scheduler
    // figures tell a busy thread from an idle one.
    if (!testsupport::SchedulerFiguresAvailable())
        GTEST_SKIP() << "the kernel keeps no scheduler figures for this thread (" << testsupport::SchedulerStatsPath()
                     << " is missing or holds zeros): a program busy past the close grace cannot be told from a "
                        "stuck one";
    QDialog dialog;
    int result = -1;
    {
        const TModalWatch watch(
            [](QDialog *d) {
                QMetaObject::invokeMethod(
                    d,
                    [d] {
                        const auto until = std::chrono::steady_clock::now() + 3500ms;
                        while (std::chrono::steady_clock::now() < until)
                            QCoreApplication::processEvents();
                        d->accept();
                    },
                    Qt::QueuedConnection);
            },
            10s, QStringLiteral("busy dialog"));
        result = dialog.exec();
        EXPECT_TRUE(watch.Acted());
        EXPECT_FALSE(watch.TimedOut());
    }
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(ModalWatch, NoDialogShownFailsAtTheDeadline)
{
    EXPECT_NONFATAL_FAILURE(
        {
            const TModalWatch watch([](QDialog *d) { d->accept(); }, 100ms, QStringLiteral("file dialog"));
            EXPECT_TRUE(testsupport::WaitUntil([&watch] { return watch.TimedOut(); }));
        },
        "no file dialog was shown within 100 ms");
}

TEST(ModalWatch, LoopDeadlineEndsTheLoopOfADialogHiddenBeforeItListened)
{
    // The accept is handled inside show(): the dialog is hidden before exec()'s loop starts.
    QDialog dialog(nullptr, Qt::SplashScreen);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            const TLoopDeadline deadline(500ms, QStringLiteral("the hidden dialog"));
            result = dialog.exec();
        },
        "the hidden dialog did not end within 500 ms");
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace
