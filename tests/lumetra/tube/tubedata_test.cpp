// The tube record, the tube list, the facade's range-checked requests and the identify context.
#include "lumetra/tube/tubedata.h"

#include "lumetra/engine/vectorengine.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumetra {
namespace {

TEST(TubeData, NewTubeDefaults)
{
    TqzvglTubeData tube;
    // Mode 3 is outline, per the setter table below.
    EXPECT_EQ(tube.RenderMode(), 3);
    EXPECT_EQ(tube.Facets(), 15);
    EXPECT_EQ(tube.ShadedFacets(), 8);
    EXPECT_EQ(tube.ArcStep(), 7);
    EXPECT_EQ(tube.ShadedArcStep(), 20);
    EXPECT_EQ(tube.HighlightBend(), -1);
    EXPECT_TRUE(tube.Visible());
    EXPECT_EQ(tube.ActivePoint(), 1);
    EXPECT_EQ(tube.ActiveBendRow(), 1);
    EXPECT_EQ(tube.TubeIndex(), -1);
    EXPECT_EQ(tube.TubeNumber(), -1);
    EXPECT_EQ(tube.LabelStart(), QStringLiteral("End A"));
    EXPECT_EQ(tube.LabelBend(), QStringLiteral("Bend %%b"));
    EXPECT_EQ(tube.LabelEnd(), QStringLiteral("End B"));
    EXPECT_EQ(tube.AxisY(), TqzvglVertexObject(0, 1, 0));
    EXPECT_TRUE(tube.Attribs(12).Enabled());

    // Each setter is paired with the mode it selects: 0 mesh, 1 smooth, 2 flat, 3 outline, 4 wire
    // mesh.
    const struct {
        void (TqzvglTubeData::*setter)();
        int mode;
    } modes[] = {{&TqzvglTubeData::SetRenderShadedMesh, 0},
                 {&TqzvglTubeData::SetRenderShadedSmooth, 1},
                 {&TqzvglTubeData::SetRenderShadedFlat, 2},
                 {&TqzvglTubeData::SetRenderOutline, 3},
                 {&TqzvglTubeData::SetRenderWireMesh, 4}};
    for (const auto &m : modes) {
        (tube.*m.setter)();
        EXPECT_EQ(tube.RenderMode(), m.mode);
        // Moves to the next mode, wrapping 4 to 0. The out-of-range values 5 and -1 must leave
        // that mode unchanged.
        tube.SetRenderMode(m.mode == 4 ? 0 : m.mode + 1);
        EXPECT_EQ(tube.RenderMode(), m.mode == 4 ? 0 : m.mode + 1);
        tube.SetRenderMode(5);
        tube.SetRenderMode(-1);
        EXPECT_EQ(tube.RenderMode(), m.mode == 4 ? 0 : m.mode + 1);
    }
}

TEST(TubeData, ReferencePointAndCopies)
{
    TqzvglTubeData tube;
    TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    rows.SetObjectCount(2);
    rows.Objects(0)->SetX(4);
    rows.Objects(0)->SetY(5);
    rows.Objects(0)->SetZ(6);
    tube.ReferencePoint().SetXYZ(9, 9, 9);
    // Index 0, and index 3 with only two rows, leave the point as it was. Index 1 is the first
    // row, because the index is 1-based.
    tube.SetReferencePoint(0);
    EXPECT_EQ(tube.ReferencePoint(), TqzvglVertexObject(9, 9, 9));
    tube.SetReferencePoint(3);
    EXPECT_EQ(tube.ReferencePoint(), TqzvglVertexObject(9, 9, 9));
    tube.SetReferencePoint(1);
    EXPECT_EQ(tube.ReferencePoint(), TqzvglVertexObject(4, 5, 6));

    tube.SetFacets(24);
    tube.SetTubeIndex(3);
    tube.SetParallelExtension(12);
    tube.Attribs(7).SetEnabled(false);
    tube.Vertices().Add();
    tube.VectorPointers().Add();
    tube.ProfilePointers().Add();
    tube.IndexMarkers(2).Add();

    TqzvglTubeData copy;
    // AssignFrom copies facets, shape rows, attribs, vertices and vector pointers. It does not
    // copy profile pointers, tube index or parallel extension, which AssignAllFrom's checks below
    // show.
    copy.AssignFrom(tube);
    EXPECT_EQ(copy.Facets(), 24);
    EXPECT_EQ(copy.ShapeData().XYZRows().ObjectCount(), 2);
    EXPECT_FALSE(copy.Attribs(7).Enabled());
    EXPECT_EQ(copy.Vertices().ObjectCount(), 1);
    EXPECT_EQ(copy.VectorPointers().ObjectCount(), 1);
    EXPECT_EQ(copy.ProfilePointers().ObjectCount(), 0);
    EXPECT_EQ(copy.TubeIndex(), -1);
    EXPECT_EQ(copy.ParallelExtension(), 0);

    TqzvglTubeData all;
    all.AssignAllFrom(tube);
    EXPECT_EQ(all.ProfilePointers().ObjectCount(), 1);
    EXPECT_EQ(all.IndexMarkers(2).ObjectCount(), 1);

    // ClearGeometry empties the generated vertices and markers but keeps settings such as Facets.
    // Clear then restores the default 15 and empties the shape rows.
    tube.ClearGeometry();
    EXPECT_EQ(tube.Vertices().ObjectCount(), 0);
    EXPECT_EQ(tube.IndexMarkers(2).ObjectCount(), 0);
    EXPECT_EQ(tube.Facets(), 24);
    tube.Clear();
    EXPECT_EQ(tube.Facets(), 15);
    EXPECT_EQ(tube.ShapeData().XYZRows().ObjectCount(), 0);
}

// Records each request the facade forwards.
class TRecordingHandler : public TqzvglTubeHandlerBase {
public:
    std::vector<QString> *calls;
    explicit TRecordingHandler(std::vector<QString> *c) : calls(c) {}
    void Clear() override { calls->push_back(QStringLiteral("clear")); }
    void DrawTube(TqzvglTubeData &tube, TqzvglVectorEngine &) override
    {
        calls->push_back(QStringLiteral("draw %1").arg(tube.TubeIndex()));
    }
    void RegenerateTube(TqzvglTubeData &tube, TqzvglVectorEngine &) override
    {
        calls->push_back(QStringLiteral("regen %1").arg(tube.TubeIndex()));
    }
    void MakeBendTrue(TqzvglTubeData &tube, int point, int mode) override
    {
        calls->push_back(QStringLiteral("true %1 %2 %3").arg(tube.TubeIndex()).arg(point).arg(mode));
    }
    void RotateTube(TqzvglTubeData &tube, double a1, double, double, double, double, double pz) override
    {
        calls->push_back(QStringLiteral("rotate %1 %2 %3").arg(tube.TubeIndex()).arg(a1).arg(pz));
    }
    // Fixed corners the facade is expected to copy onto the tube as CornerMin and CornerMax.
    TqzvglVertexObject MinCorner() const override { return {-1, -2, -3}; }
    TqzvglVertexObject MaxCorner() const override { return {1, 2, 3}; }
};

TEST(TubeList, NumbersAndRangeCheckedRequests)
{
    std::vector<QString> calls;
    // Building the list calls the handler's Clear once, so that call is checked and then
    // discarded.
    Tqzvgl3dTubeList list(nullptr, std::make_unique<TRecordingHandler>(&calls));
    EXPECT_EQ(calls, std::vector<QString>{QStringLiteral("clear")});
    calls.clear();
    EXPECT_EQ(list.TubeNumber(), -1);

    list.Tubes().SetObjectCount(1);
    ASSERT_EQ(list.Tubes().ObjectCount(), 1);
    // Tubes made by SetObjectCount get a 1-based TubeIndex, and SetTubeNumber also reaches tubes
    // added later.
    EXPECT_EQ(list.Tubes().Objects(0)->TubeIndex(), 1);
    list.SetTubeNumber(7);
    EXPECT_EQ(list.Tubes().Objects(0)->TubeNumber(), 7);
    list.Tubes().Add();
    EXPECT_EQ(list.Tubes().Objects(1)->TubeNumber(), 7);
    EXPECT_EQ(list.Tubes().Objects(1)->TubeIndex(), 2);
    list.Tubes().SetObjectCount(1);

    TqzvglVectorEngine engine;
    // With one tube, the facade takes only position 0, so positions 1 and -1 forward nothing.
    list.DrawTube(1, engine);
    list.RegenerateTube(-1, engine);
    list.MakeBendTrue(1, 2);
    list.RotateTube(-1, 10, 0, 0, 0, 0, 0);
    EXPECT_TRUE(calls.empty());

    list.RegenerateTube(0, engine);
    list.DrawTube(0, engine);
    // The recorded "true 1 2 0" shows the mode argument defaults to 0 when left out.
    list.MakeBendTrue(0, 2);
    list.RotateTube(0, 10, 0, 0, 0, 0, 5);
    const std::vector<QString> expected{QStringLiteral("regen 1"), QStringLiteral("draw 1"),
                                        QStringLiteral("true 1 2 0"), QStringLiteral("rotate 1 10 5")};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(list.Tubes().Objects(0)->CornerMin(), TqzvglVertexObject(-1, -2, -3));
    EXPECT_EQ(list.Tubes().Objects(0)->CornerMax(), TqzvglVertexObject(1, 2, 3));

    // Clear empties the tubes and returns the list's number to -1.
    list.Clear();
    EXPECT_EQ(list.Tubes().ObjectCount(), 0);
    EXPECT_EQ(list.Tubes().TubeNumber(), -1);
}

TEST(TubeIdentify, DefaultsAndEvents)
{
    TqzvglTubeIdentifyData data;
    EXPECT_EQ(data.IdentifyMode(), 0);
    EXPECT_EQ(data.IdentifyTube(), 1);
    EXPECT_EQ(data.ActiveLine(), 1);
    EXPECT_EQ(data.ActiveAuxView(), 1);
    // Setting the callback makes ActiveLine return its value instead of the default 1.
    data.OnGetActiveLine = [](QObject *) { return 4; };
    EXPECT_EQ(data.ActiveLine(), 4);
}

} // namespace
} // namespace lumetra
