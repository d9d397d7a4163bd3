// Text output: glyph sets from a glyph source, widths, justification, rotation, descent and the
// text boxes, worked out by hand from the fake metrics (fakeglyphs.h); the QRawFont source on
// the installed fonts.
#include "enginefixture.h"
#include "fakeglyphs.h"

#include "lumetra/engine/textdefs.h"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>
#include <utility>

namespace lumetra::testing {
namespace {

class TextOutput : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.SetGlyphSource(&glyphs);
        style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
    }
    TqzvglTextDefine Define(const QString &text, double x, double y, double z, double height, int justification = -1,
                            double rotation = 0)
    {
        TqzvglTextDefine d;
        d.SetText(text);
        d.SetX(x);
        d.SetY(y);
        d.SetZ(z);
        d.SetRotation(rotation);
        d.SetJustification(justification);
        d.Attrib().SetTextStyle(style);
        d.Attrib().SetHeight(height);
        return d;
    }
    const TqzvglTTFData *Set() { return engine.GlyphSets().Objects(engine.FindOrBuildGlyphSet("Arial", false)); }
    // The smallest and largest corner over the ends of every line primitive.
    std::pair<TqzvglVertexObject, TqzvglVertexObject> LineBounds() const
    {
        TqzvglVertexObject lo(99, 99, 99), hi(-99, -99, -99);
        for (const auto &line : engine.LinePrimitives())
            for (const TqzvglVertexObject &v : {line.Start(), line.End()}) {
                lo.SetXYZ(std::min(lo.X(), v.X()), std::min(lo.Y(), v.Y()), std::min(lo.Z(), v.Z()));
                hi.SetXYZ(std::max(hi.X(), v.X()), std::max(hi.Y(), v.Y()), std::max(hi.Z(), v.Z()));
            }
        return {lo, hi};
    }

    TFakeGlyphSource glyphs;
    int style = 0;
};

TEST_F(TextOutput, GlyphSetExtentsAndWidthsFollowTheMetrics)
{
    const TqzvglTTFData *set = Set();
    EXPECT_DOUBLE_EQ(set->GlyphHeight(), 1.0);
    EXPECT_DOUBLE_EQ(set->GlyphDescent(), 0.25);
    EXPECT_DOUBLE_EQ(set->GlyphOverhang(), 0.125);
    struct Case {
        QString Text;
        double Height, Width;
    };
    const Case cases[] = {
        {"Wag", 2, 2 * (0.75 + 0.5 + 0.5) + 2 * 0.125},
        {"ab", 1, 1.0 + 0.125},
        {QStringLiteral("ab\u00e9\u20ac"), 1, 1.0 + 0.125}, // codes from 128 up add nothing
        {"", 5, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TqzvglVectorEngine::TextWidth(set, c.Text, c.Height), c.Width) << c.Text.toStdString();
    EXPECT_EQ(TqzvglVectorEngine::TextWidth(nullptr, "ab", 1), 0);
}

TEST_F(TextOutput, JustificationRotationAndDescentPlaceTheText)
{
    // "Wag" at height 2 is 3.75 wide; scale 2 puts the baseline 0.5 above Y.
    struct Case {
        int Justification;
        double Rotation;
        double Left;                    // before turning
        TqzvglVertexObject Insertion;   // after turning about (2, 1, 0.5)
        TqzvglVertexObject FarCorner;   // corner 3: (left + width, Y + height)
    };
    const Case cases[] = {
        {-1, 0, 2, {2, 1.5, 0.5}, {5.75, 3, 0.5}},
        {0, 0, 2 - 1.875, {0.125, 1.5, 0.5}, {3.875, 3, 0.5}},
        {1, 0, 2 - 3.75, {-1.75, 1.5, 0.5}, {2, 3, 0.5}},
        {2, 0, 2 - 3.75, {-1.75, 1.5, 0.5}, {2, 3, 0.5}},
        // A quarter turn counter-clockwise: (dx, dy) -> (-dy, dx) about (2, 1).
        {-1, 90, 2, {1.5, 1, 0.5}, {0, 4.75, 0.5}},
        {1, 90, 2 - 3.75, {1.5, -2.75, 0.5}, {0, 1, 0.5}},
    };
    for (const Case &c : cases) {
        engine.ClearPrimitives();
        const TqzvglTextDefine d = Define("Wag", 2, 1, 0.5, 2, c.Justification, c.Rotation);
        engine.DrawTextDefine(&d, nullptr);
        ASSERT_EQ(engine.TextPrimitives().ObjectCount(), 1) << c.Justification << " " << c.Rotation;
        const TqzvglTextPrimative &t = *engine.TextPrimitives().Objects(0);
        SCOPED_TRACE(::testing::Message() << "justification " << c.Justification << " rotation " << c.Rotation);
        ExpectNear(t.InsertionPoint(), c.Insertion, 1e-12);
        ExpectNear(t.BoxCorner(2), c.FarCorner, 1e-12);
        EXPECT_DOUBLE_EQ(t.Scale(), 2);
        EXPECT_DOUBLE_EQ(t.Width(), 3.75);
        EXPECT_EQ(t.Rotation(), c.Rotation);
        EXPECT_EQ(t.Text(), "Wag");
        EXPECT_EQ(t.FontName(), "Arial");
        if (c.Rotation == 0)
            ExpectNear(t.BoxCorner(0), {c.Left, 1, 0.5}, 1e-12);
    }
}

TEST_F(TextOutput, TextBoxByJustificationAndMargin)
{
    // Justification 2 keeps the box at X although the text itself is drawn right-aligned.
    struct Case {
        int Justification;
        bool Boxed;
        double XMin, YMin, XMax, YMax;
    };
    const Case cases[] = {
        {-1, false, 2, 1, 5.75, 3},      {0, false, 0.125, 1, 3.875, 3},   {1, false, -1.75, 1, 2, 3},
        {2, false, 2, 1, 5.75, 3},       {-1, true, 1.5, 0.5, 6.25, 3.5}, {1, true, -2.25, 0.5, 2.5, 3.5},
    };
    for (const Case &c : cases) {
        TqzvglTextDefine d = Define("Wag", 2, 1, 0.5, 2, c.Justification);
        d.SetBoxed(c.Boxed);
        d.SetMargin(0.5);
        d.SetRotation(30); // the box is not turned
        TqzvglViewVolume view;
        engine.TextDefineBox(&d, &view);
        SCOPED_TRACE(::testing::Message() << "justification " << c.Justification << " boxed " << c.Boxed);
        EXPECT_DOUBLE_EQ(view.XMin(), c.XMin);
        EXPECT_DOUBLE_EQ(view.YMin(), c.YMin);
        EXPECT_DOUBLE_EQ(view.XMax(), c.XMax);
        EXPECT_DOUBLE_EQ(view.YMax(), c.YMax);
    }
}

TEST_F(TextOutput, BoxedTextDrawsItsFrameAndWidensTheExtents)
{
    engine.ResetDrawingExtents();
    TqzvglTextDefine d = Define("Wag", 2, 1, 0.5, 2);
    d.SetBoxed(true);
    d.SetMargin(0.5);
    TqzvglViewVolume view;
    engine.DrawTextDefine(&d, &view);
    EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 1);
    EXPECT_EQ(Lines(), 4); // the closed frame
    EXPECT_DOUBLE_EQ(view.XMax(), 6.25);
    ExpectNear(engine.ExtentsMin(), {1.5, 0.5, 0.5}, 1e-12);
    ExpectNear(engine.ExtentsMax(), {6.25, 3.5, 0.5}, 1e-12);
}

TEST_F(TextOutput, NothingIsDrawnWithoutStyleSourceOrUsableGlyphs)
{
    engine.ResetDrawingExtents();
    const TqzvglVertexObject max = engine.ExtentsMax();
    TqzvglTextDefine missingStyle = Define("Wag", 1, 1, 0, 1);
    missingStyle.Attrib().SetTextStyle(style + 7);
    TqzvglViewVolume view;
    engine.DrawTextDefine(&missingStyle, &view);
    EXPECT_EQ(view.XMin(), -1); // a default view volume
    EXPECT_EQ(view.XMax(), 1);

    TFakeGlyphSource empty;
    empty.Empty = true;
    engine.SetGlyphSource(&empty);
    const TqzvglTextDefine d = Define("Wag", 1, 1, 0, 1);
    engine.DrawTextDefine(&d, &view);
    engine.DrawText(engine.GlyphSets().Objects(0), "Wag", 1, 1, 0, 0, 0, 0, 0, 0, -1, false, false, d.Attrib());
    EXPECT_EQ(engine.FindOrBuildGlyphSet("Arial", false), -1);

    engine.SetGlyphSource(nullptr);
    engine.DrawTextDefine(&d, &view);
    EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(engine.ExtentsMax(), max);
    EXPECT_TRUE(engine.ExtentsMin().IsFinite());
}

TEST_F(TextOutput, GlyphSetsAreBuiltOncePerFaceAndKind)
{
    EXPECT_EQ(engine.FindOrBuildGlyphSet(" Arial", false), 0);
    EXPECT_EQ(engine.FindOrBuildGlyphSet("arial", false), 0);
    EXPECT_EQ(engine.FindOrBuildGlyphSet("Courier New", false), 1);
    EXPECT_EQ(engine.GlyphSets().Objects(0)->FaceName(), " Arial"); // the first keeps its name as given
    EXPECT_EQ(engine.GlyphSets().Objects(1)->FaceName(), "courier new");
    EXPECT_EQ(glyphs.Requests.size(), 2);
    // Text more than 100 times smaller than the screen takes outline glyphs.
    const TqzvglTextDefine small = Define("ab", 0, 0, 0, 0.1);
    engine.DrawTextDefine(&small, nullptr);
    EXPECT_EQ(engine.SmallGlyphSets().ObjectCount(), 1);
    EXPECT_TRUE(engine.SmallGlyphSets().Objects(0)->Outline());
}

// A zoom that moves a text across the small-text threshold draws it, at the next redraw, from the
// set of its own face in the other list (outline glyphs when small, filled ones otherwise), built
// then if that list has none; neither the default face nor the first set of the list.
TEST_F(TextOutput, RedrawAfterAZoomTakesTheSetOfTheTextsFaceForItsNewSize)
{
    const int courier = engine.TextStyles().Objects(engine.TextStyles().AddStyle("plate", "Courier New"))->Id();
    // Half the side of the view the text of height 1 is recorded in and redrawn in: small beyond
    // 100 times its height.
    const struct {
        double Recorded, Redrawn;
        bool DefaultFaceFirst; // both lists already hold a set of the default face
        bool Outline;
    } cases[] = {
        {10, 1000, false, true}, {1000, 10, false, false}, {10, 1000, true, true},
        {1000, 10, true, false}, {10, 10, true, false},    {1000, 1000, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "recorded in " << c.Recorded << ", redrawn in " << c.Redrawn
                                          << (c.DefaultFaceFirst ? ", default face first" : ""));
        engine.ClearPrimitives();
        engine.GlyphSets().Clear();
        engine.SmallGlyphSets().Clear();
        if (c.DefaultFaceFirst) {
            ASSERT_EQ(engine.FindOrBuildGlyphSet("Arial", false), 0);
            ASSERT_EQ(engine.FindOrBuildGlyphSet("Arial", true), 0);
        }
        ShowBox(-c.Recorded, -c.Recorded, c.Recorded, c.Recorded);
        TqzvglTextDefine d = Define("ab", 0, 0, 0, 1);
        d.Attrib().SetTextStyle(courier);
        engine.DrawTextDefine(&d, nullptr);
        ASSERT_EQ(engine.TextPrimitives().ObjectCount(), 1);

        ShowBox(-c.Redrawn, -c.Redrawn, c.Redrawn, c.Redrawn);
        sink.ClearCalls();
        engine.Redraw(true);
        const auto texts = sink.Only(TqzvglSinkCallKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Flag, c.Outline);
        EXPECT_EQ(texts[0].Face.trimmed().toLower().toStdString(), "courier new");
        // One set of the face in each list the text has been drawn from, after the default face's.
        const TqzvglTTFDataList &sets = c.Outline ? engine.SmallGlyphSets() : engine.GlyphSets();
        EXPECT_EQ(sets.ObjectCount(), c.DefaultFaceFirst ? 2 : 1);
        EXPECT_EQ(sets.FindIndexByFontName("Courier New"), sets.ObjectCount() - 1);
    }
}

TEST_F(TextOutput, BlockOfLinesStacksItsLinesInsideOneFrame)
{
    TqzvglTextDefineList block;
    block.Frame() = Define("", 1, 1, 0, 1);
    block.Frame().SetLineGap(0.5);
    block.Frame().SetBoxed(true);
    block.Frame().SetMargin(0.25);
    for (const auto &[text, height] : {std::pair{"ab", 1.0}, std::pair{"Wag", 2.0}}) {
        const int i = block.Add();
        block.Objects(i)->AssignFrom(Define(text, 0, 0, 0, height));
    }
    TqzvglViewVolume box;
    engine.TextDefineListBox(&block, &box);
    // Widest line 3.75; heights 1 + 2 and a gap after each; the margin all round.
    EXPECT_DOUBLE_EQ(box.XMin(), 0.75);
    EXPECT_DOUBLE_EQ(box.XMax(), 1 + 3.75 + 0.25);
    EXPECT_DOUBLE_EQ(box.YMin(), 0.75);
    EXPECT_DOUBLE_EQ(box.YMax(), 0.75 + 4 + 0.5);

    engine.DrawTextDefineList(&block, nullptr);
    ASSERT_EQ(engine.TextPrimitives().ObjectCount(), 2);
    EXPECT_DOUBLE_EQ(engine.TextPrimitives().Objects(0)->BoxCorner(0).Y(), 1);
    EXPECT_DOUBLE_EQ(engine.TextPrimitives().Objects(1)->BoxCorner(0).Y(), 2.5);
    // The frame holds both lines: from 0.75 up to the top of the second line (4.5) + 0.25.
    ASSERT_EQ(Lines(), 4);
    EXPECT_DOUBLE_EQ(LineBounds().first.Y(), 0.75);
    EXPECT_DOUBLE_EQ(LineBounds().second.Y(), 4.75);
}

TEST_F(TextOutput, BlockWithNoLineShownKeepsItsFrame)
{
    TqzvglTextDefineList block;
    block.Frame() = Define("", 1, 1, 0, 1);
    block.Frame().SetBoxed(true);
    block.Frame().SetMargin(0.25);
    block.Objects(block.Add())->AssignFrom(Define("ab", 0, 0, 0, 1));
    block.Objects(0)->Attrib().SetEnabled(false);
    // Boxed: the margin all round the block's point.
    engine.DrawTextDefineList(&block, nullptr);
    EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0);
    ASSERT_EQ(Lines(), 4);
    ExpectNear(LineBounds().first, {0.75, 0.75, 0}, 1e-12);
    ExpectNear(LineBounds().second, {1.25, 1.25, 0}, 1e-12);
    // Frame only: the frame without its margin, the point itself.
    engine.ClearPrimitives();
    block.Frame().SetFrameOnly(true);
    engine.DrawTextDefineList(&block, nullptr);
    ASSERT_EQ(Lines(), 4);
    ExpectNear(LineBounds().first, {1, 1, 0}, 1e-12);
    ExpectNear(LineBounds().second, {1, 1, 0}, 1e-12);
}

TEST_F(TextOutput, DisabledFrameAndUnreadableFramePoint)
{
    TqzvglTextDefineList block;
    block.Frame() = Define("", NAN, 3, 0, 1);
    block.Objects(block.Add())->AssignFrom(Define("ab", 0, 0, 0, 1));
    TqzvglViewVolume box;
    engine.TextDefineListBox(&block, &box);
    EXPECT_EQ(block.Frame().X(), 0);
    EXPECT_DOUBLE_EQ(box.XMax(), 1.125);
    block.Frame().Attrib().SetEnabled(false);
    engine.TextDefineListBox(&block, &box);
    EXPECT_EQ(box.XMin(), 0);
    EXPECT_EQ(box.XMax(), 0);
    EXPECT_EQ(box.YMin(), 0);
    EXPECT_EQ(box.YMax(), 0);
}

// ---- the QRawFont source ----

TEST(RawFontGlyphSource, MeasuresAndOutlinesInstalledFaces)
{
    TqzvglRawFontGlyphSource source;
    std::array<TqzvglGlyphMetric, kGlyphCount> m{};
    ASSERT_TRUE(source.LoadMetrics("DejaVu Sans", m));
    EXPECT_EQ(source.ResolvedFamily("dejavu sans"), "DejaVu Sans");
    // Capitals stand about 0.73 em high on the baseline; "p" reaches below it; blanks advance.
    EXPECT_NEAR(m['H'].BlackBoxY, 0.73, 0.03);
    EXPECT_NEAR(m['H'].OriginY, m['H'].BlackBoxY, 0.01);
    EXPECT_LT(m['p'].OriginY - m['p'].BlackBoxY, -0.15);
    EXPECT_GT(m[' '].CellIncX, 0.2f);
    EXPECT_EQ(m[' '].BlackBoxY, 0);
    EXPECT_GT(m['W'].CellIncX, m['i'].CellIncX);
    EXPECT_EQ(m[1].CellIncX, 0); // no glyph for a control code
    EXPECT_EQ(m[127].CellIncX, 0);

    // "O" is two closed contours; each point lies inside the glyph's black box.
    const std::vector<QPolygonF> o = source.GlyphContours("DejaVu Sans", 'O');
    ASSERT_EQ(o.size(), 2u);
    for (const QPolygonF &contour : o) {
        EXPECT_GT(contour.size(), 8);
        EXPECT_EQ(contour.front(), contour.back());
        for (const QPointF &p : contour) {
            EXPECT_GE(p.y(), m['O'].OriginY - m['O'].BlackBoxY - 1e-3);
            EXPECT_LE(p.y(), m['O'].OriginY + 1e-3);
        }
    }
    EXPECT_TRUE(source.GlyphContours("DejaVu Sans", ' ').empty());
    EXPECT_TRUE(source.GlyphContours("DejaVu Sans", 200).empty());

    // A face that is not installed still gives glyphs, from a sans face.
    ASSERT_TRUE(source.LoadMetrics("No Such Face 42", m));
    EXPECT_GT(m['H'].BlackBoxY, 0.5f);
}

TEST(RawFontGlyphSource, GivesTheEngineTextOnARealFace)
{
    TqzvglVectorEngine engine;
    TqzvglRawFontGlyphSource source;
    engine.SetGlyphSource(&source);
    const int index = engine.FindOrBuildGlyphSet("DejaVu Sans", false);
    ASSERT_EQ(index, 0);
    const TqzvglTTFData *set = engine.GlyphSets().Objects(index);
    EXPECT_GT(set->GlyphHeight(), 0.9);
    EXPECT_GT(set->GlyphDescent(), 0.2);
    const double width = TqzvglVectorEngine::TextWidth(set, "Lumetra", 10);
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 70);
}

} // namespace
} // namespace lumetra::testing
