// The two programs as a user starts and closes them by hand on a desktop, with the sanitizer
// options README.md gives for running the sanitizer build by hand: each shows its window under the
// window manager, closes on Alt+F4 to it and ends with status 0. In the sanitizer build a leak or
// a fault of the programs' own code ends them otherwise (abort_on_error), while what the system's
// libraries leave (the display and OpenGL drivers) is left out by scripts/lsan.supp.
#include "support/modalwatch.h"
#include "support/programfolders.h"
#include "support/xwindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

using namespace std::chrono_literals;

namespace {

const char *const kOptionNames[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

// README.md's lines "export NAME=value" for the three sanitizers' options, $PWD the source folder
// (the README's commands run there); empty when it gives none.
QProcessEnvironment ReadmeOptions()
{
    QProcessEnvironment options;
    QFile readme(QStringLiteral(PV_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return options;
    const QString text = QString::fromUtf8(readme.readAll());
    static const QRegularExpression line(QStringLiteral("^export ((?:A|UB|L)SAN_OPTIONS)=(\\S+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        options.insert(m.captured(1), m.captured(2).replace(QStringLiteral("$PWD"), QStringLiteral(PV_SOURCE_DIR)));
    }
    return options;
}

class ByHand : public testsupport::TXDisplayTest {
protected:
    void TearDown() override
    {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished(10000);
        }
    }

    // Starts Name from beside this test program with the README's options, waits until its window
    // titled Title is shown in its frame, closes it with Alt+F4 and expects a clean end. The leak
    // check's own thread tracer now and then fails at the end of a program (a fault of the
    // sanitizer's runtime, which then reports nothing about the program): such a run is repeated,
    // twice at the most.
    void StartAndClose(const QString &name, const QString &title)
    {
        SCOPED_TRACE(name.toStdString());
        QString output;
        for (int run = 0; run < 3; ++run) {
            RunAndClose(name, title);
            if (HasFatalFailure()) {
                TearDown();
                return;
            }
            output = QString::fromLocal8Bit(Program.readAll());
            if (!output.contains(QStringLiteral("LeakSanitizer has encountered a fatal error")))
                break;
            std::cerr << "the leak check failed to run, starting " << name.toStdString() << " again:\n"
                      << output.toStdString() << '\n';
        }
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(Program.exitCode(), 0) << output.toStdString();
    }

    // One run of StartAndClose, up to the program's end.
    void RunAndClose(const QString &name, const QString &title)
    {
        const testsupport::TScopedProgramFolders folders;
        const QProcessEnvironment options = ReadmeOptions();
        ASSERT_EQ(options.keys().size(), 3) << "README.md gives no export line for each of " << kOptionNames[0] << ", "
                                            << kOptionNames[1] << " and " << kOptionNames[2];
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(options);
        Program.setProcessEnvironment(env);
        Program.setProcessChannelMode(QProcess::MergedChannels);
        Program.start(QCoreApplication::applicationDirPath() + "/" + name, QStringList());
        ASSERT_TRUE(Program.waitForStarted(10000)) << "it did not start";
        quint64 window = 0;
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] {
                for (const testsupport::TShownWindow &w : testsupport::ShownWindows(Program.processId()))
                    if (w.Title == title && testsupport::XFramedPlacement(w.Id))
                        window = w.Id;
                return window != 0;
            },
            60s))
            << "its window \"" << title.toStdString() << "\" was not shown in a frame";
        // On a busy machine a key pressed while the window manager is still settling the window
        // can be lost: the key is pressed again every 10 s (once the window is gone, to no effect).
        bool ended = false;
        for (int press = 0; press < 6 && !ended; ++press) {
            testsupport::PressKeysIn(window, QStringLiteral("alt+F4"));
            ended = Program.waitForFinished(10000);
        }
        ASSERT_TRUE(ended) << "it did not end on Alt+F4 (pressed 6 times, 10 s apart)";
    }

    QProcess Program;
};

TEST_F(ByHand, BothProgramsCloseCleanlyWithTheReadmesSanitizerOptions)
{
    StartAndClose(QStringLiteral("pivora"), QStringLiteral("Pivora - [Untitled]"));
    StartAndClose(QStringLiteral("lumetra"), QStringLiteral("Veltrane"));
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
