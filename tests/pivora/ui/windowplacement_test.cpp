// The window comes back from the settings within the screen's available area, whatever size and
// position the file holds.
#include "uitesthelpers.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

using testsupport::TMainWindowFixture;

namespace {

class WindowPlacement : public TMainWindowFixture {
protected:
    // How much larger than its inside the window's frame is.
    QSize Frame() const { return Window->frameGeometry().size() - Window->geometry().size(); }
};

TEST_F(WindowPlacement, SettingsRectangleIsKeptOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *Name;
        QByteArray Keys;
        QRect Expected;
    } cases[] = {
        {"largest int size", "Left=100\r\nTop=50\r\nWidth=2147483647\r\nHeight=2147483647\r\n",
         QRect(area.topLeft(), area.size() - Frame())},
        {"far off to the top left", "Left=-30000\r\nTop=-2147483648\r\nWidth=760\r\nHeight=660\r\n",
         QRect(area.topLeft(), QSize(760, 660))},
        {"a usual place stays", "Left=10\r\nTop=20\r\nWidth=760\r\nHeight=660\r\n", QRect(10, 20, 760, 660)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        {
            QFile file(SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Main Window]\r\n" + c.Keys);
        }
        pivora::TForm_Main window(&Messages, false);
        window.SetSettingsFileName(SettingsFile());
        window.show();
        QApplication::processEvents();
        // The frame is placed as asked and the inside sized (offscreen windows have a thin frame).
        EXPECT_EQ(QRect(window.frameGeometry().topLeft(), window.geometry().size()), c.Expected);
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    }
}

} // namespace
