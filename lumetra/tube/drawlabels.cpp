// Labels of the tube's points: a block of bend name, depth and row text under every centreline
// point, and "A" / "B" at the two tangent points of every bend. They go to the engine's text
// output, which draws a text only when its attribute names a text style the engine holds.
#include "lumetra/engine/colors.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/drawpasses_support.h"

namespace lumetra {

using namespace drawing;

namespace {

// Lines of a point's label block, from the bottom up.
constexpr int kBendLine = 0;
constexpr int kDepthLine = 1;
constexpr int kPointLine = 2;

// The bend-name line of row n: the start and end texts at the two ends, else the bend text with
// "%%b" standing for the row number.
QString BendName(const TqzvglTubeData &tube, int n, int rows)
{
    if (n == 0)
        return tube.LabelStart();
    if (n == rows - 1)
        return tube.LabelEnd();
    QString name;
    ReplaceAllNoCase(QStringLiteral("%%b"), QString::number(n), tube.LabelBend().trimmed(), name);
    return name;
}

} // namespace

void DrawPointLabels(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &point = tube.Attribs(kSlotPointLabels);
    const TqzvglEntityAttrib &bend = tube.Attribs(kSlotBendLabels);
    const TqzvglEntityAttrib &depth = tube.Attribs(kSlotDepthLabels);
    if ((!point.Enabled() && !bend.Enabled() && !depth.Enabled()) || tube.VectorPointers().ObjectCount() == 0)
        return;

    TqzvglTextDefineList block;
    block.SetObjectCount(3);
    TqzvglTextDefine &frame = block.Frame();
    frame.Attrib().SetEnabled(true);
    frame.SetZ(0);
    const TqzvglEntityAttrib *gapFrom = bend.Enabled() ? &bend : depth.Enabled() ? &depth : point.Enabled() ? &point : nullptr;
    frame.SetLineGap(gapFrom ? 0.2 * gapFrom->Height() : 0);
    block.Objects(kPointLine)->Attrib().AssignFrom(point);
    block.Objects(kDepthLine)->Attrib().AssignFrom(depth);
    block.Objects(kBendLine)->Attrib().AssignFrom(bend);

    double drop = tube.ShapeData().Diameter() / 2;
    for (const TqzvglEntityAttrib *line : {&point, &depth, &bend})
        if (line->Enabled())
            drop += line->Height();

    const RowWindow w = Window(tube);
    for (int n = w.First; n <= w.Last; ++n) {
        const TqzvglVertexObject p = n == w.First ? SegmentStart(tube, n + 1) : SegmentEnd(tube, n);
        block.Objects(kPointLine)->SetText(tube.ShapeData().XYZRows().Objects(n)->Text());
        block.Objects(kDepthLine)->SetText(QStringLiteral("(") +
                                           engine.FormatDistance(p.Z() - tube.DepthOffset() - tube.DatumPoint().Z()) +
                                           QStringLiteral(")"));
        block.Objects(kBendLine)->SetText(BendName(tube, n, w.Rows));
        frame.SetX(p.X());
        frame.SetY(p.Y() - drop);
        engine.DrawTextDefineList(&block, &sink.LabelView());
    }
}

void DrawTangentLabels(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotTangentLabels);
    if (!attrib.Enabled() || tube.TangentPointers().ObjectCount() == 0)
        return;
    TqzvglTextDefine label;
    label.Attrib().AssignFrom(attrib);
    label.SetZ(0);
    const RowWindow w = Window(tube);
    for (int b = w.First + 1; b < w.Last; ++b) {
        const TqzvglTangentPointer &record = *tube.TangentPointers().Objects(b - 1);
        for (const auto &[suffix, index] : {std::pair{u'A', record.FirstTangent()}, std::pair{u'B', record.SecondTangent()}}) {
            const TqzvglVertexObject &at = Vertex(tube, index);
            label.SetText(QString::number(b) + QChar(suffix));
            label.SetX(at.X());
            label.SetY(at.Y());
            engine.DrawTextDefine(&label, &sink.LabelView());
        }
    }
}

} // namespace lumetra
