/*
 * Checks lists, text primitives and glyph sets for defaults, Clear behaviour and sharing, then the
 * vector engine's extents and its sink output. Glyph sets call a supplied deleter once, on
 * destruction, and only if lists were made. A device context set on a glyph set list reaches every
 * set, including ones added later. The engine's extents grow with each vertex. A vertex reaches
 * the render sink only once an output mode is chosen.
 */
#include "lumetra/engine/glyphsets.h"
#include "lumetra/engine/primitives.h"
#include "lumetra/engine/recordingsink.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/engine/vectorengine.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

TEST(Primitives, SelectionsAddUnique)
{
    TqzvglSelectionList list;
    // A negative handle is refused with -1, a new handle returns its index, and a repeated handle
    // returns -1.
    EXPECT_EQ(list.AddUnique(-1), -1);
    EXPECT_EQ(list.AddUnique(5), 0);
    EXPECT_EQ(list.AddUnique(5), -1);
    EXPECT_EQ(list.AddUnique(6), 1);
    EXPECT_EQ(list.Objects(7)->EntityHandle(), -1); // the default item outside the list
}

TEST(Primitives, TextPrimitiveClears)
{
    TqzvglTextPrimative t;
    t.SetText(QStringLiteral("A"));
    t.SetFontName(QStringLiteral("f"));
    t.SetScale(2);
    t.SetWidth(3);
    t.SetRotation(4);
    t.InsertionPoint().SetXYZ(1, 2, 3);
    t.BoxCorner(3).SetXYZ(1, 2, 3);
    t.Attrib().SetLightingIndex(1);
    t.Attrib().SetOwner(&t);
    // Clear resets the text and font, the numbers to 0, the points to zero, and in the attribute a
    // lighting index of -1 and no owner.
    t.Clear();
    EXPECT_TRUE(t.Text().isEmpty() && t.FontName().isEmpty());
    EXPECT_EQ(t.Scale() + t.Width() + t.Rotation(), 0);
    EXPECT_TRUE(t.InsertionPoint().IsZero() && t.BoxCorner(3).IsZero());
    EXPECT_EQ(t.Attrib().LightingIndex(), -1);
    EXPECT_EQ(t.Attrib().Owner(), nullptr);
}

TEST(Primitives, TextDefineClears)
{
    TqzvglTextDefineList list;
    list.Frame().SetBoxed(true);
    list.Frame().SetX2(4);
    list.Add();
    // Clearing the list also resets its frame.
    list.Clear();
    EXPECT_EQ(list.ObjectCount(), 0);
    EXPECT_FALSE(list.Frame().Boxed());
    EXPECT_EQ(list.Frame().X2(), 0);
}

TEST(GlyphSets, ListsAreFreedOnceAndOnlyWhenMade)
{
    std::vector<std::pair<int, int>> deleted;
    {
        TqzvglTTFData never;
        TqzvglTTFData made;
        // The deleter runs once, when made is destroyed, with base 40 and count 128. never, which
        // had no lists, calls nothing.
        made.SetLists(40, [&](int base, int count) { deleted.emplace_back(base, count); });
    }
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], std::make_pair(40, 128));
}

TEST(GlyphSets, ContextReachesEverySet)
{
    TqzvglTTFDataList list;
    for (int i = 0; i < 3; ++i)
        list.Add();
    int dc = 0;
    // The context set on the list reaches each existing set and, below, a set added afterwards.
    list.SetDC(&dc);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.Objects(i)->DC(), &dc);
    EXPECT_EQ(list.Objects(list.Add())->DC(), &dc);
    EXPECT_EQ(list.FindIndexByFontName(QStringLiteral(" Arial ")), 0);
    list.Clear();
    // Clear also drops the list's context.
    EXPECT_EQ(list.DC(), nullptr);
}

TEST(Primitives, ExtentsStartEmpty)
{
    TqzvglVectorEngine engine;
    // After a reset the first vertex sets both the minimum and the maximum.
    engine.ResetDrawingExtents();
    engine.EmitVertex(TqzvglVertexObject(1, 2, 3));
    EXPECT_EQ(engine.ExtentsMax(), TqzvglVertexObject(1, 2, 3));
    EXPECT_EQ(engine.ExtentsMin(), TqzvglVertexObject(1, 2, 3));

    // From three numbers: the extents grow, and in screen output the vertex reaches the sink.
    TqzvglRecordingSink sink;
    engine.SetRenderSink(&sink);
    // The extents grow per axis: x reaches down to -4 and y up to 5, while z keeps its 3 as the
    // maximum and takes 0 as the minimum.
    engine.EmitVertexXYZ(-4, 5, 0);
    EXPECT_EQ(engine.ExtentsMax(), TqzvglVertexObject(1, 5, 3));
    EXPECT_EQ(engine.ExtentsMin(), TqzvglVertexObject(-4, 2, 0));
    // No vertex reaches the sink until an output mode is set.
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::Vertex), 0) << "no output mode chosen";
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.EmitVertexXYZ(7, 8, 9);
    ASSERT_EQ(sink.Count(TqzvglSinkCallKind::Vertex), 1);
    EXPECT_EQ(sink.Only(TqzvglSinkCallKind::Vertex)[0].Point, TqzvglVertexObject(7, 8, 9));
}

} // namespace
} // namespace lumetra
