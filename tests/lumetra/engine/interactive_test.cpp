// The interactive marks as the engine keeps them for the canvas's overlay: the crosshair that
// follows the mouse, the rubber line of mode 2, the dragged phantom vectors of mode 4 with their
// traces, and the cancel that ends each mode. The view shows -10 .. 10 on an 800 x 800 canvas, so
// world (x, y) lies at pixel (400 + 40 x, 400 - 40 y).
#include "enginefixture.h"

#include <QPoint>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace lumetra::testing {
namespace {

class MarkCanvas final : public TqzvglCanvas {
public:
    int ClientWidth() const override { return 800; }
    int ClientHeight() const override { return 800; }
    bool CursorHidden() const override { return Hidden; }
    void SetBrushColor(int) override {}
    TqzvglDeviceContext DeviceContext() const override { return this; }
    void MarksChanged() override { ++Changes; }
    bool Hidden = true;
    int Changes = 0;
};

class Interactive : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.SetCanvasControl(&canvas);
        engine.Loaded();
        engine.SetApertureSize(0); // the end pixel is the mouse itself
    }
    void Move(int x, int y) { canvas.Events.OnMouseMove({}, x, y); }
    static QPoint Pixel(double x, double y) { return {400 + static_cast<int>(40 * x), 400 - static_cast<int>(40 * y)}; }
    static TqzvglPixelLine Line(double x1, double y1, double x2, double y2)
    {
        const QPoint a = Pixel(x1, y1), b = Pixel(x2, y2);
        return {a.x(), a.y(), b.x(), b.y()};
    }
    void Source(std::initializer_list<std::array<double, 4>> vectors)
    {
        TqzvglPhantomVectorList &source = engine.PhantomSource();
        source.Clear();
        for (const auto &v : vectors) {
            TqzvglPhantomVector &p = *source.Objects(source.Add());
            p.SetStartX(v[0]);
            p.SetStartY(v[1]);
            p.SetEndX(v[2]);
            p.SetEndY(v[3]);
        }
    }
    // The phantom vectors dragged from world (1, 1) to the mouse at world (mx, my).
    std::vector<TqzvglPixelLine> Dragged(double mx, double my)
    {
        const QPoint start = Pixel(1, 1);
        engine.StartRubberVectors(TqzvglInteractiveMode::PhantomVectors, start.x(), start.y());
        const QPoint mouse = Pixel(mx, my);
        Move(mouse.x(), mouse.y());
        return engine.RubberLines();
    }

    MarkCanvas canvas;
};

TEST_F(Interactive, RubberLineFollowsTheMouseUntilCancelled)
{
    EXPECT_EQ(engine.InteractiveMode(), TqzvglInteractiveMode::None);
    Move(300, 200);
    EXPECT_TRUE(engine.RubberLines().empty()) << "no rubber line outside mode 2";

    engine.SetApertureSize(10);
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, 100, 120);
    EXPECT_EQ(engine.InteractiveMode(), TqzvglInteractiveMode::RubberLine);
    EXPECT_TRUE(engine.VectorPickActive());
    EXPECT_TRUE(engine.VectorsDrawn());
    // The end pixel is the mouse moved by half the aperture in both directions.
    EXPECT_EQ(engine.RubberLines(), (std::vector<TqzvglPixelLine>{{100, 120, 105, 125}}));
    Move(300, 200);
    EXPECT_EQ(engine.RubberLines(), (std::vector<TqzvglPixelLine>{{100, 120, 305, 205}}));
    EXPECT_EQ(engine.VectorEndX(), 305);
    // Mouse moves only pass through while SimpleMouseEvents is set.
    engine.SetSimpleMouseEvents(true);
    Move(10, 10);
    EXPECT_EQ(engine.RubberLines(), (std::vector<TqzvglPixelLine>{{100, 120, 305, 205}}));
    engine.SetSimpleMouseEvents(false);

    const int changes = canvas.Changes;
    engine.CancelInteractive();
    EXPECT_GT(canvas.Changes, changes) << "the canvas is told";
    EXPECT_TRUE(engine.RubberLines().empty());
    EXPECT_EQ(engine.InteractiveMode(), TqzvglInteractiveMode::None);
    EXPECT_FALSE(engine.VectorPickActive());
    EXPECT_FALSE(engine.VectorsDrawn());
    Move(400, 400);
    EXPECT_TRUE(engine.RubberLines().empty()) << "the line does not come back";

    // Starting a rubber line ends a zoom window on the way.
    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(50, 50);
    ASSERT_TRUE(engine.PickInProgress());
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, 1, 2);
    EXPECT_FALSE(engine.ZoomWindow().Active());
    EXPECT_FALSE(engine.PickInProgress());
    engine.StartRubberVectors(TqzvglInteractiveMode::ZoomWindow, 1, 2);
    EXPECT_EQ(engine.InteractiveMode(), TqzvglInteractiveMode::RubberLine) << "only modes 2 and 4 start here";
}

TEST_F(Interactive, PhantomCopyIsCarriedTurnedAndMirrored)
{
    // A hook: two units along X, then one up.
    Source({{0, 0, 2, 0}, {2, 0, 2, 1}});
    const struct {
        const char *Name;
        double Angle;
        double MouseX, MouseY;
        std::vector<TqzvglPixelLine> Lines;
    } table[] = {
        // The first start point on the start pixel's point (1, 1), then carried by the drag (2, 1).
        {"Carried", 0, 3, 2, {Line(3, 2, 5, 2), Line(5, 2, 5, 3)}},
        // Turned 90 degrees counter-clockwise about (1, 1) before it is carried.
        {"Turned", 90, 3, 2, {Line(3, 2, 3, 4), Line(3, 4, 2, 4)}},
        // A drag to negative X mirrors the copy in X about (1, 1).
        {"Mirrored", 0, -1, 2, {Line(-1, 2, -3, 2), Line(-3, 2, -3, 3)}},
        // Turned 90 degrees, a drag down runs to negative X in the copy's frame: mirrored, then
        // turned.
        {"TurnedAndMirrored", 90, 1, -1, {Line(1, -1, 1, -3), Line(1, -3, 0, -3)}},
    };
    for (const auto &row : table) {
        engine.SetPhantomAngle(row.Angle);
        EXPECT_EQ(Dragged(row.MouseX, row.MouseY), row.Lines) << row.Name;
        EXPECT_EQ(engine.PhantomDrawn().ObjectCount(), 2) << row.Name;
        EXPECT_EQ(engine.PhantomSource().Objects(1)->EndY(), 1) << "the source stays";
        engine.CancelInteractive();
        EXPECT_TRUE(engine.RubberLines().empty());
        EXPECT_EQ(engine.PhantomDrawn().ObjectCount(), 0);
        EXPECT_EQ(engine.PhantomWork().ObjectCount(), 0);
    }
}

TEST_F(Interactive, PhantomTracesJoinTheDraggedSourceToTheCopy)
{
    Source({{0, 0, 2, 0}, {2, 0, 2, 1}});
    engine.SetShowPhantomTraces(true);
    // The source carried by the drag (2, 1) lies one unit left of and below the copy.
    const std::vector<TqzvglPixelLine> expected = {Line(3, 2, 5, 2), Line(5, 2, 5, 3), Line(2, 1, 3, 2),
                                                   Line(4, 1, 5, 2), Line(4, 2, 5, 3)};
    EXPECT_EQ(Dragged(3, 2), expected);
    EXPECT_EQ(engine.PhantomDrawn().ObjectCount(), 5);

    // Nothing to drag draws nothing, traces or not.
    engine.CancelInteractive();
    Source({});
    EXPECT_TRUE(Dragged(3, 2).empty());
}

TEST_F(Interactive, PhantomListsMoveAndProject)
{
    TqzvglPhantomVectorList list;
    TqzvglPhantomVector &v = *list.Objects(list.Add());
    v.SetStartX(1);
    v.SetStartY(0);
    v.SetEndX(2);
    v.SetEndY(0);
    RotatePhantomVectors(list, 90, 0, 0);
    EXPECT_NEAR(v.StartX(), 0, 1e-12);
    EXPECT_NEAR(v.StartY(), 1, 1e-12);
    EXPECT_NEAR(v.EndY(), 2, 1e-12);
    OffsetPhantomVectors(list, 3, -1);
    EXPECT_NEAR(v.StartX(), 3, 1e-12);
    EXPECT_NEAR(v.EndY(), 1, 1e-12);

    engine.ProjectPhantomVectors(list, kPhantomWorldToPixels);
    EXPECT_EQ(QPoint(v.StartPixelX(), v.StartPixelY()), Pixel(3, 0));
    EXPECT_EQ(QPoint(v.EndPixelX(), v.EndPixelY()), Pixel(3, 1));
    v.SetEndPixelX(Pixel(-2, 0).x());
    v.SetEndPixelY(Pixel(-2, 5).y());
    engine.ProjectPhantomVectors(list, kPhantomPixelsToWorld);
    EXPECT_NEAR(v.EndX(), -2, 1e-9);
    EXPECT_NEAR(v.EndY(), 5, 1e-9);
    engine.ProjectPhantomVectors(list, 15); // no such direction
    EXPECT_NEAR(v.EndX(), -2, 1e-9);
}

TEST_F(Interactive, ExtremePixelsAndAnglesStayDefined)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    engine.SetApertureSize(kMax);
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, kMin, kMax);
    Move(kMax, kMin);
    EXPECT_EQ(engine.RubberLines(), (std::vector<TqzvglPixelLine>{{kMin, kMax, kMax, kMax / 2 + kMin}}));
    engine.CancelInteractive();

    Source({{0, 0, 1e300, -1e300}, {std::nan(""), 0, 1, 1}});
    engine.SetPhantomAngle(std::nan(""));
    engine.SetShowPhantomTraces(true);
    engine.StartRubberVectors(TqzvglInteractiveMode::PhantomVectors, kMin, kMin);
    Move(kMax, kMax);
    EXPECT_EQ(engine.RubberLines().size(), 5u) << "two vectors and three traces, wherever they land";
    EXPECT_TRUE(engine.CrossHairDrawn());
    EXPECT_EQ(engine.CrossHairX(), kMax);
}

TEST_F(Interactive, CrossHairFollowsTheMouseWhereTheCursorIsHidden)
{
    Move(120, 80);
    EXPECT_TRUE(engine.CrossHairDrawn());
    EXPECT_EQ(QPoint(engine.CrossHairX(), engine.CrossHairY()), QPoint(120, 80));
    EXPECT_TRUE(engine.CrossHairLinesShown());

    // A full redraw wipes it until the mouse moves again.
    engine.Redraw(true);
    EXPECT_FALSE(engine.CrossHairDrawn());
    Move(121, 80);
    EXPECT_TRUE(engine.CrossHairDrawn());

    // SimpleMouseEvents: the crosshair goes and does not follow.
    engine.SetSimpleMouseEvents(true);
    EXPECT_FALSE(engine.CrossHairDrawn());
    Move(130, 90);
    EXPECT_FALSE(engine.CrossHairDrawn());
    engine.SetSimpleMouseEvents(false);

    // Placing a zoom window's first corner takes it away and stops the tracking until the end.
    Move(130, 90);
    engine.StartZoomWindow();
    engine.WindowFirstCornerAt(130, 90);
    EXPECT_FALSE(engine.CrossHairDrawn());
    EXPECT_FALSE(engine.CrossHairTracking());
    Move(200, 200);
    EXPECT_FALSE(engine.CrossHairDrawn());
    engine.WindowSecondCornerAt(200, 200);
    EXPECT_TRUE(engine.CrossHairTracking());
    EXPECT_EQ(engine.InteractiveMode(), TqzvglInteractiveMode::None);
    Move(210, 210);
    EXPECT_TRUE(engine.CrossHairDrawn());

    // A rubber line's cancel takes the crosshair away as well.
    engine.StartRubberVectors(TqzvglInteractiveMode::RubberLine, 5, 5);
    Move(50, 60);
    EXPECT_TRUE(engine.CrossHairDrawn());
    engine.CancelInteractive();
    EXPECT_FALSE(engine.CrossHairDrawn());

    // A visible cursor shows no crosshair.
    canvas.Hidden = false;
    Move(10, 10);
    EXPECT_FALSE(engine.CrossHairDrawn());

    // Changes of the pens and sizes reach the canvas.
    const int changes = canvas.Changes;
    engine.SetCrossHairSize(20);
    engine.SetApertureSize(4);
    engine.SetCrossHairColor(0xFF);
    engine.SetVectorColor(0xFF00);
    engine.SetWindowColor(0xFF0000);
    EXPECT_EQ(canvas.Changes, changes + 5);
}

} // namespace
} // namespace lumetra::testing
