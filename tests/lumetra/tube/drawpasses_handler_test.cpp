// The drawing steps as the geometry handler drives them after a regeneration, with the slots
// switched on and off as the viewer shows a tube: primitives per slot colour in each render mode,
// the highlight, the doubled shared passes of the outline mode, and a drawing that leaves the
// tube's vertices as they were.
#include "lumetra/tube/tubehandler.h"

#include "drawtestsupport.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

using testing::DrawFixture;
using testing::kSlotColor;

// Slots the viewer switches off: tangent points, the four construction lines, bend profiles,
// tangent lines, tangent, bend and depth labels.
constexpr int kViewerOff[] = {7, 8, 9, 10, 11, 13, 19, 25, 26, 27};

const std::vector<TqzvglVertexObject> kThreeBends{
    {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}, {200, 100, 100}};

class DrawnByHandler : public DrawFixture {
protected:
    void Regenerate(const std::vector<TqzvglVertexObject> &rows, int mode, int highlight = -1)
    {
        Build(rows, mode);
        for (const int slot : kViewerOff)
            tube.Attribs(slot).SetEnabled(false);
        tube.SetHighlightBend(highlight);
        handler.RegenerateTube(tube, engine);
        engine.ClearPrimitives();
        vertices.clear();
        for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
            vertices.push_back(*tube.Vertices().Objects(i));
        handler.DrawTube(tube, engine);
    }

    TqzvglTubeDataHandler handler;
    std::vector<TqzvglVertexObject> vertices;
};

TEST_F(DrawnByHandler, PrimitivesPerModeAndSlot)
{
    // Three bends of 90 degrees, 8 facets, 30 degrees per arc step: 4 straights of one band,
    // 3 bends of three bands, 16 triangles a band.
    const struct {
        int mode;
        int passes; // the shared passes run twice in the outline mode
        int litTriangles, meshLines, straightWires, arcWires;
        bool outline;
        // The only sloping straight rises straight up: its rings are hidden in the outline mode,
        // where it is seen end-on, and the rings on the level straights are seen whole.
        bool hiddenHalves;
    } modes[] = {
        {0, 1, 0, 2 * (64 + 144) + 8, 32, 72, false, true},
        {1, 1, 64 + 144, 0, 32, 72, false, true},
        {2, 1, 64 + 144, 0, 32, 72, false, true},
        {3, 2, 0, 0, 32, 72, true, false},
        {4, 1, 0, 0, 32, 72, false, true},
    };
    for (const auto &m : modes) {
        SCOPED_TRACE(::testing::Message() << "mode " << m.mode);
        Regenerate(kThreeBends, m.mode);
        EXPECT_EQ(Lines(kSlotColor + 0), m.passes * 4);  // centreline
        EXPECT_EQ(Lines(kSlotColor + 18), m.passes * 2); // datum lines, in every mode
        EXPECT_EQ(engine.TrianglePrimitives().ObjectCount(), m.litTriangles);
        EXPECT_EQ(Lines(kSlotColor + 20) + Lines(kSlotColor + 21), m.meshLines);
        EXPECT_EQ(Lines(kSlotColor + 22), m.straightWires);
        EXPECT_EQ(Lines(kSlotColor + 23), m.arcWires);
        EXPECT_EQ(Lines(kSlotColor + 2) > 0, m.outline); // silhouette polylines
        // End rings and tangent rings in every mode, and the hidden halves of the sloping ones.
        EXPECT_GT(Lines(kSlotColor + 12), 0);
        EXPECT_GT(Lines(kSlotColor + 14), 0);
        EXPECT_EQ(Lines(kSlotColor + 16) > 0, m.hiddenHalves);
        EXPECT_EQ(Lines(kSlotColor + 13), 0);
        EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0); // labels without a style
        for (const TqzvglLinePrimative &l : engine.LinePrimitives())
            ASSERT_TRUE(l.Start().IsFinite() && l.End().IsFinite());
        for (const TqzvglTrianglePrimative &t : engine.TrianglePrimitives()) {
            ASSERT_TRUE(t.HasNormals());
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(t.Corner(c).IsFinite() && t.Normal(c).IsFinite());
        }
        ASSERT_EQ(tube.Vertices().ObjectCount(), static_cast<int>(vertices.size()));
        for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
            ASSERT_EQ(*tube.Vertices().Objects(i), vertices[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(DrawnByHandler, HighlightFollowsTheChosenBend)
{
    for (const int bend : {1, 2, 3}) {
        SCOPED_TRACE(bend);
        Regenerate(kThreeBends, 1, bend);
        EXPECT_EQ(engine.TrianglePrimitives().ObjectCount(), 64 + 144);
        EXPECT_EQ(Triangles(1), 48);
        EXPECT_EQ(Triangles(5), 16);
        EXPECT_EQ(Lines(1), 24); // the bend's wires
        EXPECT_EQ(Lines(5), 8);  // the wires of the straight after it
        // The red faces lie on the chosen bend: between its two tangent points' rows.
        for (const TqzvglTrianglePrimative &t : engine.TrianglePrimitives()) {
            if (t.Attrib().Attrib().Color() != 1)
                continue;
            const TqzvglVertexObject corner = kThreeBends[static_cast<size_t>(bend)];
            ASSERT_LT(t.Corner1().DistanceTo(corner), 10 + 4 + 1e-6);
        }
    }
}

} // namespace
} // namespace lumetra
