// The report window on a desktop, under a window manager: it opens with its frame centred on the
// screen, as the window system shows it, and again so after the user moved it and closed it.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/reportwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/scripteddialogs.h"
#include "support/recordingmessages.h"
#include "support/xwindows.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

// The standard output of an X tool; empty when it did not end within 10 s.
QString Tool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int Field(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// What the window system shows of a window: its inside (xwininfo) and the frame the window
// manager drew around it (_NET_FRAME_EXTENTS); nothing while the window is not shown in a frame.
struct TShownPlace {
    QRect Inside;
    QRect Frame;
};

std::optional<TShownPlace> ShownPlace(WId window)
{
    const QString id = QString::number(window);
    const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const QString extents =
        Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!m.hasMatch())
        return std::nullopt;
    const QRect inside(Field(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                       Field(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                       Field(info, QStringLiteral("Width:\\s+(\\d+)")),
                       Field(info, QStringLiteral("Height:\\s+(\\d+)")));
    // The extents come as left, right, top, bottom.
    const QMargins frame(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    return TShownPlace{inside, inside.marginsAdded(frame)};
}

class ReportOnDesktop : public testsupport::TXDisplayTest {
protected:
    void SetUp() override
    {
        TXDisplayTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            FAIL() << "xwininfo (x11-utils) is not installed (scripts/deps.sh installs it)";
    }
    testsupport::TScopedProgramFolders Folders;
};

TEST_F(ReportOnDesktop, OpensWithItsFrameCentredOnTheScreenEachTime)
{
    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, nullptr, false});
    pivora::TForm_Main &main = program->Main();
    // The main window framed, and the program told so, as it is before any later input of the user.
    ASSERT_TRUE(WaitUntil(
        [&] { return ShownPlace(main.winId()).has_value() && !main.windowHandle()->frameMargins().isNull(); }, 20s))
        << "the main window is not shown in a frame";
    pivora::TForm_Report &report = program->Report();
    const QRect area = main.screen()->availableGeometry();
    auto *preview = main.findChild<QAction *>(QStringLiteral("Action_PreviewReport"));
    const auto *exit = report.findChild<QToolButton *>(QStringLiteral("Btn_Exit"));
    ASSERT_TRUE(preview && exit);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        preview->trigger();
        std::optional<TShownPlace> shown;
        ASSERT_TRUE(WaitUntil([&] { return (shown = ShownPlace(report.winId())).has_value(); }, 20s))
            << "the report window is not shown in a frame";
        EXPECT_EQ(shown->Inside.size(), QSize(911, 734));
        const QRect frame = shown->Frame;
        EXPECT_NEAR(frame.left() - area.left(), area.right() - frame.right(), 1)
            << "frame from x " << frame.left() << " to " << frame.right();
        EXPECT_NEAR(frame.top() - area.top(), area.bottom() - frame.bottom(), 1)
            << "frame from y " << frame.top() << " to " << frame.bottom();

        // The user drags it aside, then leaves through its Exit button.
        const QPoint aside = area.topLeft() + QPoint(30, 40);
        Tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(report.winId()),
                                         QString::number(aside.x()), QString::number(aside.y())});
        std::optional<TShownPlace> moved;
        ASSERT_TRUE(WaitUntil(
            [&] {
                moved = ShownPlace(report.winId());
                return moved && moved->Inside.topLeft() != shown->Inside.topLeft();
            },
            10s))
            << "the report window did not move";
        ASSERT_TRUE(testsupport::ClickAt(moved->Inside.topLeft() + exit->mapTo(&report, exit->rect().center())));
        ASSERT_TRUE(WaitUntil([&] { return !report.isVisible(); }, 10s)) << "Exit did not close the report";
    }
    EXPECT_TRUE(messages.Warnings.isEmpty()) << messages.Warnings.join(" / ").toStdString();
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
