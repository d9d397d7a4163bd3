/*
 * Exercises the view mathematics through a standalone maths object and through the fixture's
 * engine: the square viewport over the canvas, the window fitted to it, margins, mapping between
 * world and pixels, zoom, pan, zoom to extents, the previous-view history, the cull rectangle and
 * the rubber-band zoom window. The fixture tests share one engine whose default view runs from -10
 * to 10, and they set views through ShowBox, Entity and SetViewFromCorners. Several cases feed
 * zero, infinite, NaN or overflowing input and require the view to stay finite and unchanged.
 */
#include "enginefixture.h"

#include <cmath>
#include <limits>

namespace lumetra::testing {
namespace {

using V = TqzvglVertexObject;

TEST(ViewMaths, SquareViewport)
{
    const struct {
        int Width, Height;
        TqzvglViewportMode Mode;
        double Aspect;
        TqzvglViewport Viewport;
    } table[] = {
        {300, 200, TqzvglViewportMode::Wider, 1.5, {0, -50, 300, 300}},
        {200, 300, TqzvglViewportMode::Taller, 1.5, {-50, 0, 300, 300}},
        {250, 250, TqzvglViewportMode::Square, 1.0, {0, 0, 250, 250}},
        {0, 0, TqzvglViewportMode::Square, 1.0, {0, 0, 1, 1}},
    };
    for (const auto &row : table) {
        TqzvglViewMaths maths;
        // The arguments go height before width. The viewport is a square on the longer side,
        // centred across the shorter one: 300 wide by 200 high gives a 300 square at Y = (200 -
        // 300) / 2 = -50. An empty canvas still gets a 1 by 1 viewport.
        maths.SetViewportAspect(0, 0, row.Height, row.Width);
        EXPECT_EQ(maths.ViewportMode(), row.Mode);
        EXPECT_DOUBLE_EQ(maths.ViewportAspect(), row.Aspect);
        const TqzvglViewport &v = maths.Viewport();
        EXPECT_EQ(std::tie(v.X, v.Y, v.Width, v.Height),
                  std::tie(row.Viewport.X, row.Viewport.Y, row.Viewport.Width, row.Viewport.Height));
    }
}

// The window becomes a square about the view's centre. Its side is the larger of two values: the
// view's extent along the canvas's long direction, and its extent along the short direction times
// the aspect. SquareOnWide gives max(10, 10 * 1.5) = 15 and TallOnTall gives max(40, 10 * 1.5) =
// 40. A flat view takes its side from its other extent, and a single point gets side 1.
TEST(ViewMaths, WindowFit)
{
    const struct {
        const char *Name;
        int Width, Height;
        double X1, Y1, X2, Y2;
        double Side, CentreX, CentreY;
    } table[] = {
        {"SquareOnWide", 300, 200, 0, 0, 10, 10, 15, 5, 5},
        {"TallOnTall", 200, 300, 0, 0, 10, 40, 40, 5, 20},
        {"WideOnTall", 200, 300, 0, 0, 40, 10, 60, 20, 5},
        {"WideOnSquare", 400, 400, -20, 0, 20, 10, 40, 0, 5},
        {"Offset", 400, 400, 100, 50, 110, 60, 10, 105, 55},
        {"FlatBorrowsWidth", 400, 400, 0, 5, 10, 5, 10, 5, 5},
        {"FlatBorrowsHeight", 300, 200, 3, 0, 3, 8, 12, 3, 4},
        {"Point", 400, 400, 2, 2, 2, 2, 1, 2, 2},
    };
    for (const auto &row : table) {
        TqzvglViewMaths maths;
        maths.SetViewportAspect(0, 0, row.Height, row.Width);
        TqzvglViewVolume view;
        view.SetXMin(row.X1);
        view.SetXMax(row.X2);
        view.SetYMin(row.Y1);
        view.SetYMax(row.Y2);
        view.WindowFromModel();
        maths.FitWindowToViewport(view);
        EXPECT_NEAR(view.WindowXSize(), row.Side, 1e-12) << row.Name;
        EXPECT_NEAR(view.WindowYSize(), row.Side, 1e-12) << row.Name;
        EXPECT_NEAR(view.WindowXCentre(), row.CentreX, 1e-12) << row.Name;
        EXPECT_NEAR(view.WindowYCentre(), row.CentreY, 1e-12) << row.Name;
    }
}

TEST_F(EngineFixture, MarginScalesAboutTheCentre)
{
    // A margin of 1.5 grows the 10-wide window to 15 about centre 5, giving -2.5 to 12.5. The
    // view's own extents stay at 0 to 10.
    engine.SetMarginAllowance(1.5);
    ShowBox(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(engine.CurrentView().WindowXMin(), -2.5);
    EXPECT_DOUBLE_EQ(engine.CurrentView().WindowYMax(), 12.5);
    EXPECT_DOUBLE_EQ(engine.CurrentView().XMin(), 0);
}

TEST_F(EngineFixture, WorldScreenRoundTrips)
{
    engine.SetViewportAspect(0, 0, 200, 300);
    ShowBox(-3, 7, 17, 27);
    for (double x : {-3.0, 0.0, 7.5, 17.0})
        for (double y : {7.0, 12.25, 27.0}) {
            double wx = 0, wy = 0, wz = 0, ox = 0, oy = 0, oz = 0;
            // Projecting to window coordinates and back must return the world point, at the box
            // corners and inside alike.
            ASSERT_TRUE(engine.ViewMaths().Project(x, y, 0, wx, wy, wz));
            ASSERT_TRUE(engine.ViewMaths().Unproject(wx, wy, 0, ox, oy, oz));
            EXPECT_NEAR(ox, x, 1e-9);
            EXPECT_NEAR(oy, y, 1e-9);
        }
}

TEST_F(EngineFixture, PickAtAKnownPixel)
{
    // 300 x 200 canvas, view -10 .. 10: the window is -15 .. 15 on the viewport (0, -50, 300, 300).
    engine.SetViewportAspect(0, 0, 200, 300);
    ShowBox(-10, -10, 10, 10);
    double wx = 0, wy = 0;
    // Pixel Y counts up from the viewport bottom at -50: (200 + 50) / 300 * 30 - 15 = 10. Pixel X
    // 0 maps to -15.
    ASSERT_TRUE(engine.ScreenToWorld(0, 200, wx, wy)); // top-left, Y from the bottom
    EXPECT_NEAR(wx, -15, 1e-9);
    EXPECT_NEAR(wy, 10, 1e-9);
    ASSERT_TRUE(engine.ScreenToWorld(150, 100, wx, wy));
    EXPECT_NEAR(wx, 0, 1e-9);
    EXPECT_NEAR(wy, 0, 1e-9);
    // The same centre pixel fails when the last argument is true.
    EXPECT_FALSE(engine.ScreenToWorld(150, 100, wx, wy, true));
    int px = 0, py = 0;
    // Across, world 5 maps to (5 + 15) / 30 * 300 = 200. Upward it is 200 - 50 = 150, which
    // measured from the top of a zero-high canvas is -150.
    ASSERT_TRUE(engine.WorldToScreen(px, py, 5, 5));
    EXPECT_EQ(px, 200);
    EXPECT_EQ(py, -150); // no canvas: Y from the top of a canvas of height 0
}

TEST_F(EngineFixture, ZoomByFactor)
{
    ShowBox(0, 0, 10, 20);
    engine.CurrentView().SetZMin(-3);
    // Factor 2 halves each extent about its centre: X 0..10 becomes 2.5..7.5 and Y 0..20 becomes
    // 5..15, while Z keeps the value set above.
    engine.ZoomByFactor(2);
    TqzvglViewVolume &v = engine.CurrentView();
    EXPECT_DOUBLE_EQ(v.XMin(), 2.5);
    EXPECT_DOUBLE_EQ(v.XMax(), 7.5);
    EXPECT_DOUBLE_EQ(v.YMin(), 5);
    EXPECT_DOUBLE_EQ(v.YMax(), 15);
    EXPECT_DOUBLE_EQ(v.ZMin(), -3);
    engine.ZoomByFactor(0.5);
    EXPECT_DOUBLE_EQ(v.XMin(), 0);
    EXPECT_DOUBLE_EQ(v.YMax(), 20);
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, infinite, NaN and subnormal factors each leave the view where it was and
    // finite.
    for (double bad : {0.0, -2.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e-320}) {
        engine.ZoomByFactor(bad);
        EXPECT_DOUBLE_EQ(v.XMin(), 0) << bad;
        EXPECT_TRUE(ViewIsFinite(v)) << bad;
    }
}

TEST_F(EngineFixture, PanMovesThePicture)
{
    double wx = 0, wy = 0, wz = 0;
    engine.ViewMaths().Project(0, 0, 0, wx, wy, wz);
    EXPECT_DOUBLE_EQ(wx, 400);
    // Moving the view by +5 and applying it shifts the origin 5 units at 40 pixels a unit to the
    // left: 400 - 5 * 40 = 200.
    engine.CurrentView().Translate(5, 0, 0);
    engine.SetView(engine.CurrentView());
    engine.ViewMaths().Project(0, 0, 0, wx, wy, wz);
    EXPECT_DOUBLE_EQ(wx, 200); // 40 pixels a unit: the origin moves 5 units to the left
    int dx = 0, dy = 0;
    // PointDelta gives the second point minus the first: 15 - 10 = 5 and 5 - 20 = -15.
    TqzvglVectorEngine::PointDelta(dx, dy, 10, 20, 15, 5);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, -15);
}

TEST_F(EngineFixture, ViewsNeverBecomeNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    // After an infinite translation is applied, the view keeps XMin -10. In the next call the
    // box's size, 2e308, overflows double.
    engine.CurrentView().Translate(inf, 0, 0);
    engine.SetView(engine.CurrentView());
    EXPECT_TRUE(ViewIsFinite(engine.CurrentView()));
    EXPECT_DOUBLE_EQ(engine.CurrentView().XMin(), -10);
    ShowBox(-1e308, -1e308, 1e308, 1e308); // sizes overflow
    EXPECT_TRUE(ViewIsFinite(engine.CurrentView()));
}

TEST_F(EngineFixture, ZoomExtents)
{
    // Empty: the view stays.
    engine.ZoomExtents();
    EXPECT_DOUBLE_EQ(engine.CurrentView().XMin(), -10);
    engine.SetDisableCulling(true); // as the viewer builds
    // The line runs from X 100 to 120 at a single Y, so the extents are 100..120 with zero height
    // and Z up to 2. The window's height is 20 because the fitted window is square on that width.
    Entity(TqzvglEntityKind::ekLines, {V(100, 50, -1), V(120, 50, 2)});
    engine.SetSupressOutput(true);
    engine.ZoomExtents();
    TqzvglViewVolume &v = engine.CurrentView();
    EXPECT_DOUBLE_EQ(v.XMin(), 100);
    EXPECT_DOUBLE_EQ(v.XMax(), 120);
    EXPECT_DOUBLE_EQ(v.YSize(), 0); // a flat drawing
    EXPECT_DOUBLE_EQ(v.ZMax(), 2);
    EXPECT_DOUBLE_EQ(v.WindowYSize(), 20);
    // ZoomExtents turns both flags off again before it returns.
    EXPECT_FALSE(engine.DisableCulling());
    EXPECT_FALSE(engine.SupressOutput());
    // Primitives on an off layer do not count.
    engine.Layers().Objects(0)->SetOff(true);
    // With layer 0 off the line no longer counts, and the view stays as the previous zoom left it,
    // as in the empty case.
    engine.ZoomExtents();
    EXPECT_DOUBLE_EQ(v.XMin(), 100);
}

TEST_F(EngineFixture, CornersAndHistory)
{
    TqzvglViewVolume &v = engine.CurrentView();
    // The equal X corners give a width of 2 about 4, and the Y corners are ordered into -1 to 9.
    SetViewFromCorners(v, 4, 9, 4, -1);
    EXPECT_DOUBLE_EQ(v.XMin(), 3);
    EXPECT_DOUBLE_EQ(v.XMax(), 5);
    EXPECT_DOUBLE_EQ(v.YMin(), -1);
    EXPECT_DOUBLE_EQ(v.YMax(), 9);
    EXPECT_EQ(engine.MaxPreviousViews(), 10);
    for (int i = 0; i < 12; ++i) {
        v.Translate(1, 0, 0);
        // Each add stores the view shifted once more, from XMin 4 up to 15. The cap of 10 drops
        // the first two, so the oldest entry kept has XMin 6.
        engine.PreviousViews().AddView(&v, engine.MaxPreviousViews());
    }
    ASSERT_EQ(engine.PreviousViews().ObjectCount(), 10);
    EXPECT_DOUBLE_EQ(engine.PreviousViews().Objects(0)->XMin(), 6); // the two oldest went
}

TEST_F(EngineFixture, CullRectangleIsTheScreenAroundTheView)
{
    const TqzvglRect r = engine.GetCullRect();
    EXPECT_NEAR(r.XMin, -10, 1e-9);
    EXPECT_NEAR(r.XMax, 10, 1e-9);
    EXPECT_NEAR(r.YMax, 10, 1e-9);
    EXPECT_NEAR(r.YMin, -10, 1e-9);
    // A 4 to 1 screen gives a rectangle reaching X -20 on the left and Y 5 at the top.
    engine.SetScreenSize(1600, 400);
    const TqzvglRect wide = engine.GetCullRect();
    EXPECT_NEAR(wide.XMin, -20, 1e-9);
    EXPECT_NEAR(wide.YMax, 5, 1e-9);
}

// The state runs from Start through FirstCorner and SecondCorner, then back to Idle at the second
// corner. Track and SecondCornerAt return true for a leftward, crossing band when their last
// argument is true. The band is stored smaller corner first, so corners (100, 50) and (150, 20)
// give {100, 20, 150, 50}.
TEST(ZoomWindow, Paths)
{
    TqzvglZoomWindow w;
    EXPECT_FALSE(w.FirstCornerAt(1, 1)); // not started
    w.Start();
    EXPECT_EQ(w.State(), TqzvglZoomWindowState::FirstCorner);
    EXPECT_FALSE(w.Track(5, 5, true)); // no first corner yet
    EXPECT_TRUE(w.FirstCornerAt(100, 50));
    EXPECT_EQ(w.State(), TqzvglZoomWindowState::SecondCorner);
    EXPECT_FALSE(w.Track(150, 20, true));
    EXPECT_EQ(w.Band(), (TqzvglPixelRect{100, 20, 150, 50}));
    EXPECT_TRUE(w.Track(40, 80, true)); // leftwards: crossing
    EXPECT_FALSE(w.Track(40, 80, false));
    EXPECT_TRUE(w.SecondCornerAt(60, 70, true));
    EXPECT_EQ(w.State(), TqzvglZoomWindowState::Idle);
    EXPECT_EQ(w.Band(), (TqzvglPixelRect{60, 50, 100, 70}));

    w.Start();
    w.FirstCornerAt(10, 10);
    w.Cancel();
    // Once cancelled, a second corner is refused.
    EXPECT_EQ(w.State(), TqzvglZoomWindowState::Cancelled);
    EXPECT_FALSE(w.SecondCornerAt(20, 20, true));

    // One pixel: the band is one pixel wide and high.
    w.Start();
    w.FirstCornerAt(7, 7);
    w.SecondCornerAt(7, 7, true);
    // A zero-size band is widened to one pixel each way.
    EXPECT_EQ(w.Band(), (TqzvglPixelRect{7, 7, 8, 8}));
}

TEST_F(EngineFixture, ZoomWindowAsTheViewerDrivesIt)
{
    // Crossing starts switched off, so a leftward drag is not reported. Completing the second
    // corner ends the pick and switches crossing back on.
    engine.SetAllowCrossing(false);
    engine.StartZoomWindow();
    engine.SetWindowFirstCorner(-5, -5);
    EXPECT_TRUE(engine.PickInProgress());
    EXPECT_FALSE(engine.DrawZoomWindow(0, 0)); // leftwards, but crossing is not allowed
    engine.SetWindowSecondCorner(5, 5);
    EXPECT_FALSE(engine.PickInProgress());
    EXPECT_TRUE(engine.AllowCrossing());
    // The viewer pushes the current view before replacing it, which is what leaves one entry in
    // the history.
    engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
    SetViewFromCorners(engine.CurrentView(), 5, 5, -5, -5);
    engine.SetView(engine.CurrentView());
    EXPECT_DOUBLE_EQ(engine.CurrentView().WindowXSize(), 10);
    EXPECT_EQ(engine.PreviousViews().ObjectCount(), 1);

    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(10, 10);
    // Cancelling in the middle of a pick ends it and leaves the zoom window Cancelled rather than
    // Idle.
    engine.CancelInteractive();
    EXPECT_FALSE(engine.PickInProgress());
    EXPECT_EQ(engine.ZoomWindow().State(), TqzvglZoomWindowState::Cancelled);
}

} // namespace
} // namespace lumetra::testing
