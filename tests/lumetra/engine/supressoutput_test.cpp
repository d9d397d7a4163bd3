// Output held back while a caller measures: entities, arcs, circles and texts drawn with
// SupressOutput set make no primitives and write no DXF, and drawing resumes once it is cleared.
#include "enginefixture.h"
#include "fakeglyphs.h"

#include "lumetra/engine/textdefs.h"

namespace lumetra::testing {
namespace {

// Draws each kind of output twice, once with output held back and once without, in screen mode and
// in DXF mode.
class SupressedOutput : public EngineFixture {
protected:
    // One of everything a drawing step can hand the engine.
    void DrawEverything()
    {
        Entity(TqzvglEntityKind::ekLines, {{0, 0, 0}, {1, 0, 0}});
        Entity(TqzvglEntityKind::ekPoints, {{2, 2, 0}});
        Entity(TqzvglEntityKind::ekTriangles, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        TqzvglEntityAttrib attrib;
        TqzvglArcParams arc;
        arc.Radius = 3;
        arc.StartPoint = TqzvglVertexObject(3, 0, 0);
        arc.EndPoint = TqzvglVertexObject(0, 0, 3);
        arc.Sweep = 90;
        engine.DrawArc(arc, attrib);
        engine.DrawCircle(arc, attrib);
        TqzvglTextDefine label;
        label.SetText("1A");
        label.Attrib().SetTextStyle(style);
        label.Attrib().SetHeight(1);
        // Passing labelBox means the text box is also worked out while output is held back.
        engine.DrawTextDefine(&label, &labelBox);
    }
    int Recorded()
    {
        // The sum covers all four primitive lists, so zero means that no kind of output got
        // through.
        return engine.LinePrimitives().ObjectCount() + engine.TrianglePrimitives().ObjectCount() +
               engine.TextPrimitives().ObjectCount() + engine.PointPrimitives().ObjectCount();
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.SetGlyphSource(&glyphs);
        // AddStyle returns a list index, so the style's id is read through Objects.
        style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
    }

    TFakeGlyphSource glyphs;
    TqzvglViewVolume labelBox;
    int style = 0;
};

TEST_F(SupressedOutput, NothingIsRecordedOrWrittenWhileSet)
{
    for (const TqzvglOutputMode mode : {TqzvglOutputMode::Screen, TqzvglOutputMode::DXF}) {
        engine.SetOutputMode(mode);
        // Primitives and DXF text from the previous mode are cleared, so each pass starts from
        // zero.
        engine.ClearPrimitives();
        engine.DXFFile().clear();
        engine.SetSupressOutput(true);
        DrawEverything();
        EXPECT_EQ(Recorded(), 0);
        EXPECT_TRUE(engine.DXFFile().isEmpty());

        engine.SetSupressOutput(false);
        DrawEverything();
        if (mode == TqzvglOutputMode::Screen) {
            // Only a lower bound is set for lines because the arc and the circle use the engine's
            // default segment count.
            EXPECT_GT(engine.LinePrimitives().ObjectCount(), 6);
            EXPECT_EQ(engine.TrianglePrimitives().ObjectCount(), 1);
            EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 1);
        } else {
            EXPECT_FALSE(engine.DXFFile().isEmpty());
        }
    }
}

} // namespace
} // namespace lumetra::testing
