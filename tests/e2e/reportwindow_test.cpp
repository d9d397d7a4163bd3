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
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

class ReportOnDesktop : public testsupport::TXDisplayTest {
protected:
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
        [&] {
            return testsupport::XFramedPlacement(main.winId()).has_value() &&
                   !main.windowHandle()->frameMargins().isNull();
        },
        20s))
        << "the main window is not shown in a frame";
    pivora::TForm_Report &report = program->Report();
    const QRect area = main.screen()->availableGeometry();
    auto *preview = main.findChild<QAction *>(QStringLiteral("Action_PreviewReport"));
    const auto *exit = report.findChild<QToolButton *>(QStringLiteral("Btn_Exit"));
    ASSERT_TRUE(preview && exit);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        preview->trigger();
        std::optional<testsupport::TXPlacement> shown;
        ASSERT_TRUE(
            WaitUntil([&] { return (shown = testsupport::XFramedPlacement(report.winId())).has_value(); }, 20s))
            << "the report window is not shown in a frame";
        EXPECT_EQ(shown->Inside.size(), QSize(911, 734));
        const QRect frame = shown->FrameRect();
        EXPECT_NEAR(frame.left() - area.left(), area.right() - frame.right(), 1)
            << "frame from x " << frame.left() << " to " << frame.right();
        EXPECT_NEAR(frame.top() - area.top(), area.bottom() - frame.bottom(), 1)
            << "frame from y " << frame.top() << " to " << frame.bottom();

        // The user drags it aside, then leaves through its Exit button.
        const QPoint aside = area.topLeft() + QPoint(30, 40);
        ASSERT_TRUE(testsupport::MoveXWindow(report.winId(), aside));
        std::optional<testsupport::TXPlacement> moved;
        ASSERT_TRUE(WaitUntil(
            [&] {
                moved = testsupport::XFramedPlacement(report.winId());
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
