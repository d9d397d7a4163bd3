// The viewer on a real display: the program started with a hand-over file and the calculator's
// placement maps its window there; the main window's frames show the tube where the view puts it
// in every display mode, and a pitch step changes the frame.
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/startup.h"
#include "support/modalwatch.h"
#include "viewerfakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace std::chrono_literals;
using namespace lumetra;
using testsupport::WaitUntil;

namespace {

const char *g_noDisplay = nullptr;

bool Black(const QColor &c) { return c.red() < 8 && c.green() < 8 && c.blue() < 8; }

// Pixels that are not black within Reach of (x, y).
int LitAround(const QImage &image, int x, int y, int reach)
{
    int lit = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && !Black(image.pixelColor(p)))
                ++lit;
        }
    return lit;
}

class OnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (g_noDisplay)
            GTEST_SKIP() << "no display: " << g_noDisplay;
    }
};

// The geometry xwininfo reports for the top-level window with the caption; empty when none.
QString WindowGeometry(const QString &caption)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!info.waitForFinished(5000))
        return QString();
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpression line(QStringLiteral("\"%1[^\"]*\".*\\s(\\d+x\\d+)[+-]\\d+[+-]\\d+\\s+([+-]\\d+[+-]\\d+)")
                                      .arg(QRegularExpression::escape(caption)));
    QString found;
    for (const QString &row : text.split(u'\n')) {
        const auto match = line.match(row);
        if (match.hasMatch())
            found = match.captured(1) + match.captured(2);
    }
    return found;
}

TEST_F(OnScreen, TheProgramMapsItsWindowWhereTheCalculatorAsks)
{
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    viewer.setProcessEnvironment(env);
    viewer.setWorkingDirectory(folders.HandOver());
    viewer.start(QStringLiteral(PV_LUMETRA_PROGRAM),
                 {QStringLiteral("alignment=1"), QStringLiteral("x=1000"), QStringLiteral("y=50")});
    ASSERT_TRUE(viewer.waitForStarted(10000)) << "the viewer did not start";

    // The top right corner at (1000, 50) once the delayed load has placed it.
    QString geometry;
    const bool placed = WaitUntil(
        [&] {
            geometry = WindowGeometry(QStringLiteral("Veltrane"));
            return geometry == QStringLiteral("680x560+320+50") || viewer.state() == QProcess::NotRunning;
        },
        20s);
    const bool running = viewer.state() == QProcess::Running;
    viewer.kill();
    viewer.waitForFinished(10000);
    EXPECT_TRUE(running) << "the viewer ended: " << viewer.readAllStandardError().toStdString();
    EXPECT_TRUE(placed) << "last geometry seen: " << geometry.toStdString();
    EXPECT_EQ(geometry, QStringLiteral("680x560+320+50"));
}

TEST_F(OnScreen, EachDisplayModeShowsTheTubeWhereTheViewPutsIt)
{
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    auto windows = StartLumetra(DefaultGraphicsSetup({}, folders.ProgramFolder()));
    TForm_Graphics &form = windows->Graphics();
    auto *viewer = qobject_cast<TqzvglViewer *>(form.Viewer());
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(WaitUntil([&] { return form.Tube().ShapeData().XYZRows().ObjectCount() == 5; }, 10s))
        << "the hand-over file was not loaded";
    ASSERT_FALSE(viewer->GLFailed());
    ASSERT_TRUE(WaitUntil([&] { return !form.DelayLoadPending(); }));

    TqzvglVectorEngine &engine = form.VectorEngine();
    auto frameAfter = [&](const std::function<void()> &change) {
        const int before = viewer->FramesDrawn();
        change();
        EXPECT_TRUE(WaitUntil([&] { return viewer->FramesDrawn() > before; })) << "no frame drawn";
        return viewer->grabFramebuffer();
    };
    // The middle of each straight of the centreline, in pixels.
    auto straightMiddles = [&] {
        std::vector<QPoint> points;
        const TqzvglXYZDataRowList &rows = form.Tube().ShapeData().XYZRows();
        for (int k = 0; k + 1 < rows.ObjectCount(); ++k) {
            int x = 0, y = 0;
            engine.WorldToScreen(x, y, (rows.Objects(k)->X() + rows.Objects(k + 1)->X()) / 2,
                                 (rows.Objects(k)->Y() + rows.Objects(k + 1)->Y()) / 2);
            points.emplace_back(x, y);
        }
        return points;
    };

    QImage previous;
    for (int mode = 0; mode < 5; ++mode) {
        const QImage frame = frameAfter([&] { form.cbDisplayMode->setCurrentIndex(mode == 0 ? 4 : mode); });
        const QImage shown = mode == 0 ? frameAfter([&] { form.cbDisplayMode->setCurrentIndex(0); }) : frame;
        ASSERT_FALSE(shown.isNull());
        for (const QPoint &p : straightMiddles())
            EXPECT_GT(LitAround(shown, p.x(), p.y(), 4), 0) << "mode " << mode << " at " << p.x() << "," << p.y();
        EXPECT_TRUE(Black(shown.pixelColor(2, 2))) << "mode " << mode;
        EXPECT_TRUE(Black(shown.pixelColor(shown.width() - 3, shown.height() - 3))) << "mode " << mode;
        if (!previous.isNull()) {
            EXPECT_NE(shown, previous) << "mode " << mode << " looks like the one before";
        }
        previous = shown;
    }

    // A wheel notch over the canvas zooms once: the canvas takes it, the window does not again.
    const int history = engine.PreviousViews().ObjectCount();
    const QPointF centre(viewer->width() / 2.0, viewer->height() / 2.0);
    QWheelEvent notch(centre, viewer->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &notch);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), history + 1);

    form.CheckBox1_ContinuousButtons->setChecked(false);
    const QImage turned = frameAfter([&] { QTest::mouseClick(form.BitBtn_PitchUp, Qt::LeftButton); });
    EXPECT_NE(turned, previous) << "a pitch step changes the frame";
    form.close();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        g_noDisplay = "DISPLAY is not set (run under xvfb-run)";
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Lumetra"));
    if (!g_noDisplay) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            g_noDisplay = "the display could not be opened";
        } else {
            QOffscreenSurface surface;
            surface.create();
            QOpenGLContext context;
            if (!context.create() || !context.makeCurrent(&surface))
                g_noDisplay = "no OpenGL context could be made on this display";
        }
    }
    return RUN_ALL_TESTS();
}
