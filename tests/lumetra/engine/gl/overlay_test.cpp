// The overlay over the canvas, painted into an image: the zoom band, the crosshair and the rubber
// vectors as the engine keeps them, in the engine's pens and sizes at the time of painting. The
// canvas runs without GL here (the offscreen platform); the overlay is a plain widget.
#include "lumetra/engine/gl/overlay.h"

#include "lumetra/engine/gl/viewer.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/zoomwindow.h"
#include "support/recordingmessages.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace lumetra;

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
const QColor kRedColor(255, 0, 0);
const QColor kGreenColor(0, 255, 0);

int MarkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

// Marked pixels on the row y from x1 to x2.
int MarkedOnRow(const QImage &image, int y, int x1, int x2)
{
    int count = 0;
    for (int x = x1; x <= x2; ++x)
        count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.SetMessageService(&messages); // no GL here: said once, to the fake
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetCanvasControl(&viewer);
        engine.Loaded();
        viewer.resize(200, 150);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        ASSERT_EQ(viewer.Overlay()->size(), QSize(200, 150));
        ASSERT_EQ(viewer.Overlay()->Engine(), &engine);
    }
    // The overlay painted by its own paint event into a transparent image.
    QImage Rendered()
    {
        TqzvglOverlay &overlay = *viewer.Overlay();
        QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    void MouseMove(int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), viewer.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &move);
    }

    testsupport::TRecordingMessages messages;
    TqzvglVectorEngine engine;
    TqzvglViewer viewer;
};

} // namespace

TEST_F(OverlayTest, ShowsTheBandOnlyWhileTheFirstCornerIsSet)
{
    engine.SetWindowColor(kRed);
    EXPECT_EQ(MarkedPixels(Rendered()), 0) << "no zoom window";

    engine.StartZoomWindow();
    EXPECT_EQ(MarkedPixels(Rendered()), 0) << "waiting for the first corner";

    engine.WindowFirstCornerAt(20, 30);
    MouseMove(120, 100);
    QImage image = Rendered();
    // A solid outline from (20, 30) to (120, 100) in the window colour, nothing inside or outside.
    EXPECT_EQ(image.pixelColor(70, 30), kRedColor);
    EXPECT_EQ(image.pixelColor(70, 100), kRedColor);
    EXPECT_EQ(image.pixelColor(20, 65), kRedColor);
    EXPECT_EQ(image.pixelColor(120, 65), kRedColor);
    EXPECT_EQ(MarkedOnRow(image, 30, 20, 120), 101);
    EXPECT_EQ(qAlpha(image.pixel(70, 65)), 0);
    EXPECT_EQ(qAlpha(image.pixel(70, 29)), 0);
    EXPECT_EQ(qAlpha(image.pixel(121, 65)), 0);

    // Dragged to the left of the first corner: crossing, dotted.
    EXPECT_TRUE(engine.DrawZoomWindow(5, 100));
    image = Rendered();
    const int dots = MarkedOnRow(image, 30, 5, 20);
    EXPECT_GT(dots, 3);
    EXPECT_LT(dots, 14) << "a crossing band is dotted";
    EXPECT_EQ(MarkedOnRow(image, 30, 21, 120), 0) << "the old band is gone";

    // The pen follows the engine's window colour while the band is up.
    engine.SetWindowColor(kGreen);
    engine.DrawZoomWindow(120, 100);
    EXPECT_EQ(Rendered().pixelColor(70, 30), kGreenColor);

    engine.WindowSecondCornerAt(5, 100);
    EXPECT_EQ(MarkedPixels(Rendered()), 0) << "after the second corner";

    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(20, 30);
    engine.DrawZoomWindow(60, 60);
    EXPECT_GT(MarkedPixels(Rendered()), 0);
    engine.CancelInteractive();
    EXPECT_EQ(MarkedPixels(Rendered()), 0) << "after a cancel";
}

TEST_F(OverlayTest, CrossHairFollowsTheEnginesSizesColourAndMouseRule)
{
    MouseMove(50, 60);
    EXPECT_EQ(MarkedPixels(Rendered()), 0) << "the canvas's cursor is shown: no crosshair";

    viewer.setCursor(Qt::BlankCursor);
    // Set after the canvas was attached: shown all the same.
    engine.SetCrossHairColor(kRed);
    MouseMove(50, 60);
    QImage image = Rendered();
    for (QPoint p : {QPoint(0, 60), QPoint(199, 60), QPoint(50, 0), QPoint(50, 149), QPoint(45, 55), QPoint(55, 65)})
        EXPECT_EQ(image.pixelColor(p), kRedColor) << p.x() << "," << p.y();
    EXPECT_EQ(MarkedOnRow(image, 55, 0, 199), 11) << "top side of the 10-pixel aperture box";

    engine.SetApertureSize(0);
    engine.SetCrossHairSize(20);
    image = Rendered();
    EXPECT_EQ(MarkedOnRow(image, 60, 0, 199), 41);
    EXPECT_EQ(qAlpha(image.pixel(45, 55)), 0);
    engine.SetCrossHairSize(0);
    engine.SetApertureSize(6);
    EXPECT_EQ(MarkedPixels(Rendered()), 24) << "only the box";

    // SimpleMouseEvents: the mouse is only passed on; no crosshair shows or follows.
    engine.SetSimpleMouseEvents(true);
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
    MouseMove(70, 70);
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
    engine.SetSimpleMouseEvents(false);
    MouseMove(70, 70);
    EXPECT_EQ(Rendered().pixelColor(67, 67), kRedColor);

    // A crosshair far off shows nothing and does not overflow.
    engine.SetCrossHairSize(1600);
    engine.MoveCrossHair(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
    engine.MoveCrossHair(std::numeric_limits<int>::max(), 40);
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
    MouseMove(70, 70);

    // Leaving the canvas takes it away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&viewer, &leave);
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
}

TEST_F(OverlayTest, KeepsEveryMarkOnTheCanvas)
{
    // Painted onto a device larger than the 200 x 150 canvas, as in a grab of the whole window:
    // nothing lands outside the canvas.
    const auto painted = [&] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.Overlay()->PaintMarks(painter);
        painter.end();
        return image;
    };
    const auto outside = [](const QImage &image) {
        return MarkedPixels(image) - MarkedPixels(image.copy(0, 0, 200, 150));
    };
    const auto markedInColumn = [](const QImage &image, int x, int y1, int y2) {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            count += qAlpha(image.pixel(x, y)) != 0;
        return count;
    };

    // The zoom band with its corner dragged off the canvas ends, closed, along the canvas's edges:
    // below and to the right, then above and to the left of the first corner.
    engine.SetWindowColor(kRed);
    engine.SetAllowCrossing(false);
    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(20, 30);
    MouseMove(300, 400);
    for (const QImage &image : {painted(), Rendered()}) {
        EXPECT_EQ(outside(image), 0);
        EXPECT_EQ(MarkedOnRow(image, 149, 20, 199), 180) << "the bottom side on the last row";
        EXPECT_EQ(markedInColumn(image, 199, 30, 149), 120) << "the right side on the last column";
    }
    MouseMove(-40, -60);
    for (const QImage &image : {painted(), Rendered()}) {
        EXPECT_EQ(outside(image), 0);
        EXPECT_EQ(MarkedOnRow(image, 0, 0, 20), 21) << "the top side on the first row";
        EXPECT_EQ(markedInColumn(image, 0, 0, 30), 31) << "the left side on the first column";
    }
    engine.CancelInteractive();

    // The crosshair near a corner with arms longer than the canvas, and a rubber line to a point
    // off it.
    viewer.setCursor(Qt::BlankCursor);
    engine.SetCrossHairColor(kGreen);
    engine.SetCrossHairSize(1600);
    MouseMove(190, 140);
    EXPECT_GT(MarkedPixels(painted()), 0);
    EXPECT_EQ(outside(painted()), 0);
    viewer.setCursor(Qt::CrossCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&viewer, &leave);
    engine.SetApertureSize(0);
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, 10, 10);
    MouseMove(300, 10);
    EXPECT_EQ(MarkedOnRow(painted(), 10, 10, 199), 190);
    EXPECT_EQ(outside(painted()), 0);
}

TEST_F(OverlayTest, RubberLineAndPhantomVectorsInTheVectorColour)
{
    engine.SetApertureSize(0);
    engine.SetVectorColor(kGreen);
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, 10, 10);
    MouseMove(100, 10);
    QImage image = Rendered();
    EXPECT_EQ(image.pixelColor(55, 10), kGreenColor);
    EXPECT_EQ(MarkedOnRow(image, 10, 0, 199), 91);
    EXPECT_EQ(MarkedPixels(image), 91);
    MouseMove(10, 120);
    image = Rendered();
    EXPECT_EQ(MarkedOnRow(image, 10, 0, 199), 1) << "the line follows the mouse";
    EXPECT_EQ(image.pixelColor(10, 70), kGreenColor);
    engine.CancelInteractive();
    EXPECT_EQ(MarkedPixels(Rendered()), 0);

    // Mode 4: a square of four vectors dragged after the mouse; every vector drawn is painted.
    SetViewFromCorners(engine.CurrentView(), -10, -10, 10, 10);
    engine.SetView(engine.CurrentView());
    TqzvglPhantomVectorList &source = engine.PhantomSource();
    const double corners[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        TqzvglPhantomVector &v = *source.Objects(source.Add());
        v.SetStartX(corners[i][0]);
        v.SetStartY(corners[i][1]);
        v.SetEndX(corners[i + 1][0]);
        v.SetEndY(corners[i + 1][1]);
    }
    engine.StartRubberVectors(TqzvglInteractiveMode::PhantomVectors, 60, 100);
    MouseMove(120, 80);
    ASSERT_EQ(engine.RubberLines().size(), 4u);
    image = Rendered();
    for (const TqzvglPixelLine &line : engine.RubberLines()) {
        EXPECT_EQ(image.pixelColor((line.X1 + line.X2) / 2, (line.Y1 + line.Y2) / 2), kGreenColor);
        EXPECT_EQ(image.pixelColor(line.X1, line.Y1), kGreenColor);
    }
    // The copy's first start point sits on the mouse.
    EXPECT_EQ(QPoint(engine.RubberLines()[0].X1, engine.RubberLines()[0].Y1), QPoint(120, 80));
    engine.CancelInteractive();
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
}

TEST_F(OverlayTest, LetsTheMouseThroughAndOutlivesNoEngine)
{
    EXPECT_TRUE(viewer.Overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    engine.SetCanvasControl(nullptr);
    EXPECT_EQ(viewer.Overlay()->Engine(), nullptr);
    EXPECT_EQ(MarkedPixels(Rendered()), 0);
}
