#include "lumetra/engine/gl/overlay.h"

#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/zoomwindow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace lumetra;

namespace {

constexpr int kRed = 0x0000FF;
const QColor kRedColor(255, 0, 0);
const QColor kWhiteColor(255, 255, 255);

// The overlay painted by its own paint event into a transparent image.
QImage Rendered(TqzvglOverlay &overlay)
{
    QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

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
    OverlayTest() { overlay.resize(200, 150); }
    TqzvglOverlay overlay;
};

} // namespace

TEST_F(OverlayTest, ShowsTheBandOnlyWhileTheFirstCornerIsSet)
{
    TqzvglVectorEngine engine;
    engine.SetWindowColor(kRed);
    overlay.FollowEngine(engine);
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0) << "no zoom window";

    engine.StartZoomWindow();
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0) << "waiting for the first corner";

    engine.WindowFirstCornerAt(20, 30);
    EXPECT_FALSE(engine.DrawZoomWindow(120, 100));
    QImage image = Rendered(overlay);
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
    image = Rendered(overlay);
    const int dots = MarkedOnRow(image, 30, 5, 20);
    EXPECT_GT(dots, 3);
    EXPECT_LT(dots, 14) << "a crossing band is dotted";
    EXPECT_EQ(MarkedOnRow(image, 30, 21, 120), 0) << "the old band is gone";

    engine.WindowSecondCornerAt(5, 100);
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0) << "after the second corner";

    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(20, 30);
    engine.DrawZoomWindow(60, 60);
    EXPECT_GT(MarkedPixels(Rendered(overlay)), 0);
    engine.CancelInteractive();
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0) << "after a cancel";
}

TEST_F(OverlayTest, CrossHairSpansTheWidgetWithItsApertureBox)
{
    overlay.SetCrossHairColor(kRed);
    overlay.ShowCrossHair(QPoint(50, 60));
    QImage image = Rendered(overlay);
    for (QPoint p : {QPoint(0, 60), QPoint(199, 60), QPoint(50, 0), QPoint(50, 149), QPoint(45, 55), QPoint(55, 65)})
        EXPECT_EQ(image.pixelColor(p), kRedColor) << p.x() << "," << p.y();
    EXPECT_EQ(MarkedOnRow(image, 55, 0, 199), 11) << "top side of the 10-pixel aperture box";

    overlay.SetCrossHairLinesShown(false);
    image = Rendered(overlay);
    EXPECT_EQ(qAlpha(image.pixel(0, 60)), 0);
    EXPECT_EQ(MarkedPixels(image), 40) << "only the box";

    overlay.SetApertureSize(0);
    overlay.SetCrossHairLinesShown(true);
    overlay.SetCrossHairSize(20);
    image = Rendered(overlay);
    EXPECT_EQ(MarkedOnRow(image, 60, 0, 199), 41);
    EXPECT_EQ(qAlpha(image.pixel(45, 55)), 0);

    overlay.HideCrossHair();
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0);
}

TEST_F(OverlayTest, RubberVectorsInTheirColour)
{
    overlay.SetRubberVectors({QLine(10, 10, 100, 10), QLine(10, 20, 10, 120)});
    QImage image = Rendered(overlay);
    EXPECT_EQ(image.pixelColor(55, 10), kWhiteColor);
    EXPECT_EQ(image.pixelColor(10, 70), kWhiteColor);
    EXPECT_EQ(MarkedOnRow(image, 10, 0, 199), 91);
    overlay.SetRubberVectors({});
    EXPECT_EQ(MarkedPixels(Rendered(overlay)), 0);
}

TEST_F(OverlayTest, LetsTheMouseThrough)
{
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
}
