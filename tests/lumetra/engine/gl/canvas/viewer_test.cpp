// The canvas on a real GL context, read back from its framebuffer: background, lines where the
// view maths puts them, highlight stipple, lit triangles, text inside its box, the wheel's zoom,
// and the zoom band over the picture.
#include "lumetra/engine/gl/colorvalue.h"
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/engine/vectorengine.h"
#include "support/modalwatch.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Defined only when the compiler reports address_sanitizer, so the explicit leak check at the end
// of main is compiled only in builds that have the lsan interface header.
#define PV_LEAK_CHECK_BEFORE_EXIT 1
#endif
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace lumetra {
namespace {

// Null means GL tests run; main sets it to a reason before RUN_ALL_TESTS, and every Canvas fixture
// then skips with that text instead of failing.
const char *g_noDisplay = nullptr;

// The canvas size in logical pixels, given both to the engine's screen size and to the widget;
// Frame expects the grabbed image to be this times devicePixelRatio.
constexpr int kWidth = 300;
constexpr int kHeight = 200;
// The colour the tests expect a line of colour index 1 to show in.
const QColor kRed(255, 0, 0);

// Compares channel by channel and ignores alpha; with the default tolerance of 2, (253, 2, 0)
// still counts as kRed.
bool Near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// True when a pixel within one of (x, y) has the colour.
bool ColourNear(const QImage &image, int x, int y, const QColor &colour)
{
    // Searches the 3 x 3 neighbourhood so a line rasterised one pixel off the rounded
    // WorldToScreen point still counts; neighbours outside the image are skipped, so edge pixels
    // never read out of range.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && Near(image.pixelColor(p), colour))
                return true;
        }
    return false;
}

class Canvas : public ::testing::Test {
protected:
    // The skip comes first so no GL widget is touched without a display. The viewer is attached
    // before it is shown. The wait ends on either a painted frame or GLFailed, so a broken context
    // fails the assert below instead of timing out. ShowBox then gives every test the same 20 x 20
    // world window.
    void SetUp() override
    {
        if (g_noDisplay)
            GTEST_SKIP() << "no display for a GL context: " << g_noDisplay;
        engine.Layers().BuildDefaultLayers();
        engine.LineTypes().BuildDefaultLinetypes();
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetScreenSize(kWidth, kHeight);
        engine.SetCanvasControl(&viewer);
        engine.Loaded();
        viewer.resize(kWidth, kHeight);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        ASSERT_TRUE(testsupport::WaitUntil([this] { return viewer.FramesDrawn() > 0 || viewer.GLFailed(); }))
            << "the canvas never painted";
        ASSERT_FALSE(viewer.GLFailed());
        ShowBox(-10, -10, 10, 10);
    }
    // Edits the engine's current view in place from two world corners and hands it back to
    // SetView.
    void ShowBox(double x1, double y1, double x2, double y2)
    {
        SetViewFromCorners(engine.CurrentView(), x1, y1, x2, y2);
        engine.SetView(engine.CurrentView());
    }
    // Flat lighting keeps the colour index unshaded, so the pixel can be compared exactly; two
    // vertices at z = 0 make one segment.
    void Line(double x1, double y1, double x2, double y2, int colour = 1)
    {
        TqzvglEntityAttrib attrib;
        attrib.SetColor(colour);
        engine.SetLightingIndex(kLightingFlat);
        engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
        engine.AddVertexXYZ(x1, y1, 0);
        engine.AddVertexXYZ(x2, y2, 0);
        engine.EndEntity();
    }
    // The frame as the engine draws it now.
    QImage Frame()
    {
        // Redraws first so entities added since the last frame are in the image; the size check is
        // in device pixels because grabFramebuffer returns them.
        engine.Redraw(true);
        QImage image = viewer.grabFramebuffer();
        EXPECT_EQ(image.size(), QSize(kWidth, kHeight) * viewer.devicePixelRatio());
        return image;
    }
    // Maps a world point through the engine's view maths; if WorldToScreen fails the test records
    // a failure and (0, 0) comes back.
    QPoint Pixel(double wx, double wy) const
    {
        int x = 0, y = 0;
        EXPECT_TRUE(engine.WorldToScreen(x, y, wx, wy));
        return {x, y};
    }
    QColor Background() const { return ColorOfValue(engine.BackColor()); }
    // Pixels of the frame that are not the background, inside or outside the rectangle.
    std::pair<int, int> Drawn(const QImage &image, const QRect &inside) const
    {
        // A looser tolerance of 8 here so blended edge pixels close to the background are not
        // counted as drawing.
        int in = 0, out = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!Near(image.pixelColor(x, y), Background(), 8))
                    ++(inside.contains(x, y) ? in : out);
        return {in, out};
    }

    TqzvglVectorEngine engine;
    TqzvglViewer viewer;
};

TEST_F(Canvas, ClearsOpaqueToTheBackColour)
{
    engine.SetBackColor(0x203040); // red 0x40, green 0x30, blue 0x20
    const QImage image = Frame();
    // Two opposite corners and the centre, each checked for colour and for full opacity.
    for (const QPoint p : {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(150, 100)}) {
        EXPECT_EQ(image.pixelColor(p), QColor(0x40, 0x30, 0x20));
        EXPECT_EQ(qAlpha(image.pixel(p)), 255);
    }

    // Without an engine the canvas shows its own colour.
    TqzvglViewer bare;
    // A second viewer with no engine attached, so its brush colour alone decides the clear colour.
    bare.SetBrushColor(0x00FF00);
    bare.resize(80, 60);
    bare.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare));
    const QImage plain = bare.grabFramebuffer();
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.pixelColor(40, 30), QColor(0, 255, 0));
    EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 255);
}

TEST_F(Canvas, LineLiesWhereTheViewMathsPutsIt)
{
    // The deltas 15 and 11 reused in the loop come from this line; at t = 0.5 the point is (-0.5,
    // -0.5).
    Line(-8, -6, 7, 5);
    const QImage image = Frame();
    EXPECT_EQ(engine.LinesDrawn(), 1);
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const QPoint p = Pixel(-8 + 15 * t, -6 + 11 * t);
        EXPECT_TRUE(ColourNear(image, p.x(), p.y(), kRed)) << "at " << t << ": pixel " << p.x() << ", " << p.y();
    }
    // Nothing red away from the line.
    const QPoint off = Pixel(-8, 5);
    EXPECT_FALSE(ColourNear(image, off.x(), off.y(), kRed));
}

TEST_F(Canvas, HighlightedLineIsStippled)
{
    int owner = 0;
    // The handle is made current before Line, so the entity drawn takes it; selecting that handle
    // later is what makes the same line highlighted.
    const int handle = engine.EntityHandles().AddHandle(1, 2, 3, &owner);
    // Scans the row from two pixels inside each end, so the span is (b-2) - (a+2) + 1 = b - a - 3
    // pixels; a pixel counts only if the pixel on the exact row is red, and longestRun tracks
    // consecutive lit pixels.
    auto litOnRow = [&](double wy) {
        const QImage image = Frame();
        const QPoint a = Pixel(-6, wy), b = Pixel(6, wy);
        int lit = 0, longestRun = 0, run = 0;
        for (int x = a.x() + 2; x <= b.x() - 2; ++x) {
            const bool on = ColourNear(image, x, a.y(), kRed) && Near(image.pixelColor(x, a.y()), kRed);
            lit += on;
            run = on ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        return std::make_tuple(lit, b.x() - a.x() - 3, longestRun);
    };
    engine.SetCurrentHandle(handle);
    Line(-6, 0.3, 6, 0.3);
    const auto [solidLit, span, solidRun] = litOnRow(0.3);
    EXPECT_EQ(solidLit, span) << "a line nobody selected is solid";

    engine.Selections().AddUnique(handle);
    const auto [dottedLit, span2, dottedRun] = litOnRow(0.3);
    // For a span of 100 this accepts 40 to 60 lit pixels; a longest run of 1 means no two adjacent
    // pixels are lit.
    EXPECT_NEAR(dottedLit, span2 / 2, span2 / 10) << "every other pixel";
    EXPECT_EQ(dottedRun, 1);
}

TEST_F(Canvas, ShadedTriangleShowsTheLitColourOfItsLayer)
{
    // Colour 250 on layer 0 with kColorByLayer, so the triangle's colour comes only from its
    // layer.
    const int layer = engine.Layers().Objects(0)->Id();
    engine.Layers().Objects(0)->SetColor(250); // dark grey: stays below saturation when lit
    TqzvglEntityAttrib attrib;
    attrib.SetLayer(layer);
    attrib.SetColor(kColorByLayer);
    engine.SetLightingIndex(kLightingShaded);
    engine.ApplyEntityColor(attrib, true);
    engine.BeginEntity(attrib, TqzvglEntityKind::ekTriangles);
    // Each vertex gets the same normal toward the viewer, added straight after the vertex it
    // belongs to.
    for (const auto &v : {TqzvglVertexObject(-5, -5, 0), TqzvglVertexObject(5, -5, 0), TqzvglVertexObject(0, 5, 0)}) {
        engine.AddVertex(v);
        engine.AddNormal(TqzvglVertexObject(0, 0, 1));
    }
    engine.EndEntity();
    const QImage image = Frame();
    EXPECT_EQ(engine.TrianglesDrawn(), 1);

    // Light 0 alone, shining along the normal: global ambient 0.2 + ambient + diffuse + specular,
    // each times the layer's colour.
    TqzvglColor3 rgb{};
    engine.Colors().AciToRgb(250, rgb, true);
    const TqzvglLightColors &light = engine.Light0();
    const double gain = 0.2 + light.Ambient[0] + light.Diffuse[0] + light.Specular[0];
    // Clamps each lit channel at 1 before scaling; for example c = 0.2 with gain 1.4 gives 0.28 *
    // 255 = 71.4, rounded to 71.
    auto lit = [gain](float c) { return static_cast<int>(std::lround(std::min(1.0, c * gain) * 255)); };
    const QColor expected(lit(rgb[0]), lit(rgb[1]), lit(rgb[2]));
    // Inside the triangle: at y = -1 its edges run from x = -3 to x = 3.
    const QPoint centre = Pixel(0, -1);
    EXPECT_TRUE(Near(image.pixelColor(centre), expected, 3))
        << "got " << image.pixelColor(centre).name().toStdString() << ", lit " << expected.name().toStdString();
    // Makes sure the lit and unlit colours differ by more than the tolerance, so the first check
    // could not pass with lighting off.
    EXPECT_FALSE(Near(expected, ColorOfValue(RGBFloatsToTColor(rgb[0], rgb[1], rgb[2])), 3)) << "lighting shows";
}

TEST_F(Canvas, TextDrawsInsideItsBox)
{
    TqzvglRawFontGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    viewer.SetGlyphSource(&glyphs);
    // AddStyle returns an index; the attribute needs the style's Id, read through Objects.
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
    for (const bool outline : {false, true}) {
        engine.ClearPrimitives();
        // Text counts as small (outline glyphs) below a hundredth of the screen's height in world
        // units: a large screen makes a readable height small.
        engine.SetScreenSize(outline ? 30 * kWidth : kWidth, outline ? 30 * kHeight : kHeight);
        const double height = 3;
        ShowBox(-10, -10, 10, 10);
        TqzvglTextDefine define;
        define.SetText(QStringLiteral("Hg8"));
        define.SetX(-4);
        define.SetY(-1);
        define.Attrib().SetTextStyle(style);
        define.Attrib().SetHeight(height);
        define.Attrib().SetColor(1);
        engine.SetLightingIndex(kLightingFlat);
        TqzvglViewVolume box;
        // Adds one text primitive and fills the view volume; ClearPrimitives at the top of the
        // loop is what lets the second pass also see exactly one.
        engine.DrawTextDefine(&define, &box);
        ASSERT_EQ(engine.TextPrimitives().ObjectCount(), 1);
        const TqzvglTextPrimative &text = *engine.TextPrimitives().Objects(0);
        QRect pixels;
        // The pixel rectangle around the four box corners: the first corner starts a 1 x 1
        // rectangle and the others are united into it.
        for (int i = 0; i < 4; ++i) {
            const QPoint p = Pixel(text.BoxCorner(i).X(), text.BoxCorner(i).Y());
            pixels = pixels.isNull() ? QRect(p, QSize(1, 1)) : pixels.united(QRect(p, QSize(1, 1)));
        }
        // A pixel's slack all round.
        pixels.adjust(-2, -2, 2, 2);
        const QImage image = Frame();
        EXPECT_EQ(engine.TextsDrawn(), 1);
        const auto [in, out] = Drawn(image, pixels);
        // The outline pass needs fewer pixels because only the glyph strokes are drawn.
        EXPECT_GT(in, outline ? 60 : 300) << (outline ? "outline" : "filled") << " glyphs draw";
        EXPECT_EQ(out, 0) << "nothing outside the text box";
    }
}

TEST_F(Canvas, WheelStepZoomsTheLineToItsNewPixels)
{
    // A positive delta zooms in by 1.25 and any other zooms out by 0.75; setting handled is what
    // the accepted check below relies on.
    engine.OnViewerMouseWheel = [this](TqzvglCanvas *, Qt::KeyboardModifiers, int delta, int, int, bool &handled) {
        engine.ZoomByFactor(delta > 0 ? 1.25 : 0.75);
        engine.Redraw(true);
        handled = true;
    };
    Line(-8, 2, 8, 2);
    const QPoint before = Pixel(6, 2);
    EXPECT_TRUE(ColourNear(Frame(), before.x(), before.y(), kRed));

    // A delta of 120 at the widget centre (150, 100), so the zoom keeps the centre fixed and the
    // point (6, 2) moves outward to the right.
    QWheelEvent wheel(QPointF(150, 100), viewer.mapToGlobal(QPointF(150, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewer, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    const QPoint after = Pixel(6, 2);
    EXPECT_GT(after.x(), before.x() + 5) << "zoomed in about the centre";
    // Grabbed without Frame, since the wheel handler has already redrawn.
    const QImage image = viewer.grabFramebuffer();
    EXPECT_TRUE(ColourNear(image, after.x(), after.y(), kRed)) << after.x() << ", " << after.y();
    EXPECT_FALSE(ColourNear(image, before.x(), before.y() + 4, kRed));
}

TEST_F(Canvas, NewContextRebuildsGlyphListsAndDrawsAgain)
{
    TqzvglRawFontGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    viewer.SetGlyphSource(&glyphs);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
    TqzvglTextDefine define;
    define.SetText(QStringLiteral("WWW"));
    define.SetX(-6);
    define.SetY(-1);
    define.Attrib().SetTextStyle(style);
    define.Attrib().SetHeight(4);
    define.Attrib().SetColor(1);
    TqzvglViewVolume box;
    engine.DrawTextDefine(&define, &box);
    // Counts only exact red, so blended edges are ignored; an equal count after the move means the
    // same glyphs were drawn.
    auto redPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == kRed;
        return n;
    };
    const int before = redPixels(Frame());
    EXPECT_GT(before, 200);
    EXPECT_EQ(viewer.Sink().GlyphLists().BlockCount(), 1) << "the filled glyphs of the face in use";

    // Moved into another window the canvas gets a new context: its lists are freed with the old
    // one and made again, and the frame is drawn anew.
    const int frames = viewer.FramesDrawn();
    // Reparenting into a new top-level window gives the canvas a new GL context; the frame count
    // is taken first so the wait can tell a new frame from the old one.
    QWidget window;
    window.resize(kWidth, kHeight);
    viewer.setParent(&window);
    viewer.move(0, 0);
    window.show();
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return viewer.FramesDrawn() > frames; })) << "no frame after the move";
    EXPECT_EQ(viewer.Sink().GlyphLists().BlockCount(), 2) << "made again in the new context's initialisation";
    EXPECT_EQ(redPixels(viewer.grabFramebuffer()), before);
    // Taken out of the window before the window goes out of scope; otherwise the window would
    // delete its child and the fixture would destroy the viewer a second time.
    viewer.setParent(nullptr);
}

class CanvasBand : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so this derived SetUp has to stop on its
        // own.
        if (IsSkipped())
            return;
        engine.SetWindowColor(0x00FF00);
        // As the main window drives it: the first click places the first corner, the second ends it.
        engine.OnViewerPickPoint = [this](TqzvglCanvas *, int, int, double ox, double oy) {
            if (!engine.PickInProgress()) {
                engine.SetWindowFirstCorner(ox, oy);
                return;
            }
            engine.SetWindowSecondCorner(ox, oy);
            SetViewFromCorners(engine.CurrentView(), ox, oy, ox + 1, oy + 1);
            engine.SetView(engine.CurrentView());
            engine.Redraw(true);
        };
    }
    void Mouse(QEvent::Type type, QPoint p)
    {
        // Moves carry no button; a press holds the left button, and a release names it but reports
        // no button still held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), viewer.mapToGlobal(QPointF(p)), button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    }
    int BandPixels()
    {
        // grab renders the widget with its child widgets, so the band is included; an exact green
        // match counts only band pixels.
        const QImage image = viewer.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(0, 255, 0);
        return count;
    }
};

TEST_F(CanvasBand, BandShowsDuringTheZoomWindowOnly)
{
    Line(-8, 0, 8, 0);
    engine.Redraw(true);
    EXPECT_EQ(BandPixels(), 0);
    engine.StartZoomWindow();
    // A full click sets the first corner, and the move stretches the band to (150, 120).
    Mouse(QEvent::MouseButtonPress, {50, 40});
    Mouse(QEvent::MouseButtonRelease, {50, 40});
    Mouse(QEvent::MouseMove, {150, 120});
    ASSERT_TRUE(engine.PickInProgress());
    const int band = BandPixels();
    // The outline of a 100 x 80 box is about 2 * (100 + 80) = 360 pixels; the slack of 8 allows
    // for how the corners are counted.
    EXPECT_GE(band, 2 * (100 + 80) - 8) << "the outline from (50, 40) to (150, 120)";
    EXPECT_LE(band, 2 * (100 + 80) + 8);

    Mouse(QEvent::MouseButtonPress, {150, 120});
    EXPECT_FALSE(engine.PickInProgress());
    EXPECT_EQ(BandPixels(), 0) << "gone after the second corner";

    // Started again, dragged leftwards (crossing, dotted) and cancelled.
    engine.SetAllowCrossing(true);
    engine.StartZoomWindow();
    Mouse(QEvent::MouseButtonPress, {200, 150});
    Mouse(QEvent::MouseMove, {40, 30});
    const int dotted = BandPixels();
    EXPECT_GT(dotted, 50);
    // A solid 160 x 120 outline would have about 560 pixels, so fewer than that shows gaps.
    EXPECT_LT(dotted, 2 * (160 + 120)) << "a crossing window is dotted";
    engine.CancelInteractive();
    EXPECT_EQ(BandPixels(), 0) << "gone after a cancel";
}

TEST_F(Canvas, HiddenCursorShowsTheCrossHair)
{
    // 0x0000FF is read as red here, in the same byte order as the back colour in the first test.
    engine.SetCrossHairColor(0x0000FF);
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 80), viewer.mapToGlobal(QPointF(100, 80)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &move);
    EXPECT_FALSE(engine.CrossHairDrawn()) << "the cross cursor shows no crosshair";
    viewer.setCursor(Qt::BlankCursor);
    QApplication::sendEvent(&viewer, &move);
    EXPECT_TRUE(engine.CrossHairDrawn());
    const QImage image = viewer.grab().toImage();
    // (20, 80) lies on the horizontal arm through the cursor row, and (100, 10) on the vertical
    // arm through its column.
    EXPECT_EQ(image.pixelColor(20, 80), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 10), QColor(255, 0, 0));
}

} // namespace
} // namespace lumetra

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Without DISPLAY the offscreen platform still lets QApplication start, and every canvas test
    // then skips with the reason given.
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        lumetra::g_noDisplay = "DISPLAY is not set (run under xvfb-run)";
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        // Falls back to the offscreen platform when the display cannot be opened.
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    }
    QApplication app(argc, argv);
    if (!lumetra::g_noDisplay) {
        // With the platform list "xcb;offscreen", any platform name other than xcb means the
        // display could not be opened.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            lumetra::g_noDisplay = "the display could not be opened";
        } else {
            // A trial context on an offscreen surface; both are released at the end of this block,
            // before the tests run.
            QOffscreenSurface surface;
            surface.create();
            QOpenGLContext context;
            if (!context.create() || !context.makeCurrent(&surface))
                lumetra::g_noDisplay = "no OpenGL context could be made on this display";
        }
    }
    const int result = RUN_ALL_TESTS();
#ifdef PV_LEAK_CHECK_BEFORE_EXIT
    // The GL driver is unloaded at exit, after which its own allocations can no longer be told
    // from ours: leaks are looked for while it is still loaded.
    __lsan_do_leak_check();
#endif
    return result;
}
