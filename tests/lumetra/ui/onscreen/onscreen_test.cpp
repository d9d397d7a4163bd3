// The viewer on a real display: the program started with a hand-over file and the calculator's
// placement maps its window there; the main window's frames show the tube where the view puts it
// in every display mode, and a pitch step changes the frame; a held pan button steps at its rate
// and a quick click steps once.
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/startup.h"
#include "support/modalwatch.h"
#include "support/ondisplay.h"
#include "viewerfakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace std::chrono_literals;
using namespace lumetra;
using testsupport::Black;
using testsupport::LitAround;
using testsupport::WaitUntil;

namespace {

const char *g_noDisplay = nullptr;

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

TEST_F(OnScreen, AHeldPanButtonStepsAtItsRateAndAQuickClickStepsOnce)
{
    uitest::TScopedViewerFolders folders;
    ASSERT_TRUE(uitest::WriteHandOver(folders.HandOver(), uitest::HandOverText(5)));
    auto windows = StartLumetra(DefaultGraphicsSetup({}, folders.ProgramFolder()));
    TForm_Graphics &form = windows->Graphics();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(WaitUntil([&] { return form.Tube().ShapeData().XYZRows().ObjectCount() == 5; }, 10s))
        << "the hand-over file was not loaded";
    ASSERT_TRUE(WaitUntil([&] { return !form.DelayLoadPending(); }));

    // Steps made so far, read from the view's centre: each step moves it by the pan distance.
    const double origin = form.VectorEngine().CurrentView().YCentre();
    const double distance = form.GetPanDistance();
    ASSERT_GT(distance, 0);
    auto steps = [&] {
        return static_cast<int>(std::lround(std::abs(form.VectorEngine().CurrentView().YCentre() - origin) / distance));
    };
    const auto step = TForm_Graphics::kHeldStep.count();

    // Held: the first step one interval after the press, then one every interval: over a hold,
    // never more steps than the rate allows and not far fewer. (A frame drawn between polls can
    // make a step seen late, never early.)
    QElapsedTimer clock;
    QTest::mousePress(form.BitBtn_PanUp, Qt::LeftButton);
    clock.start();
    ASSERT_TRUE(WaitUntil([&] { return steps() >= 1; }, 5s)) << "a held button made no step";
    EXPECT_GE(clock.elapsed(), step * 9 / 10) << "the first step came before the delay";
    EXPECT_EQ(steps(), 1);
    ASSERT_TRUE(WaitUntil([&] { return clock.elapsed() >= 10 * step; }, 5s));
    const int held = steps();
    const qint64 heldFor = clock.elapsed();
    QTest::mouseRelease(form.BitBtn_PanUp, Qt::LeftButton);
    EXPECT_LE(held, heldFor * 100 / (step * 95)) << "more steps than the rate gives in " << heldFor << " ms";
    EXPECT_GE(held, heldFor / (step * 2)) << "far fewer steps than the rate gives in " << heldFor << " ms";
    // Let go: at most the step already asked for, then nothing.
    QTest::qWait(int(step) * 3);
    const int afterRelease = steps();
    EXPECT_LE(afterRelease, held + 1);
    QTest::qWait(int(step) * 3);
    EXPECT_EQ(steps(), afterRelease) << "the button went on stepping after it was let go";

    // A quick click: exactly one step, after the delay.
    QTest::mouseClick(form.BitBtn_PanUp, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return steps() > afterRelease; }, 5s)) << "a quick click made no step";
    QTest::qWait(int(step) * 4);
    EXPECT_EQ(steps(), afterRelease + 1);
    EXPECT_FALSE(form.AnyTimerRunning());
    form.close();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_noDisplay = testsupport::ChooseDisplayPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Lumetra"));
    if (!g_noDisplay)
        g_noDisplay = testsupport::CheckGLDisplay();
    return RUN_ALL_TESTS();
}
