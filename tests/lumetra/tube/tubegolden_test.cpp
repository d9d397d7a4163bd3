// Golden dumps of what a tube build leaves behind, for a table of tubes built and drawn as the
// viewer builds and draws them: the tube's built geometry, every primitive and object snap the
// engine records (coordinates, normals, lighting, attribute, handle and owner), the replay a
// redraw sends to the render sink, and for some tubes the DXF text and the printed page. The
// dumps are compared exactly with the ones in golden/: a small section is kept there as text, a
// large one as hashes of runs of 32 lines. A difference is shown as the first differing lines.
// The same dumps, with the DXF text, the page and a pick on the surface for every tube, are
// compared between the standard handler and one that draws every lit face as its own entity.
//
// LUMETRA_GOLDEN_OUT=dir writes every dump in full to dir (to diff two builds);
// LUMETRA_GOLDEN_UPDATE=1 writes the golden files anew.
#include "drawtestsupport.h"
#include "faceentities.h"
#include "lumetra/engine/fakeglyphs.h"
#include "support/locale_guard.h"

#include "lumetra/engine/glyphsets.h"
#include "lumetra/engine/rendersink.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubehandler.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef LUMETRA_GOLDEN_DIR
#error "LUMETRA_GOLDEN_DIR names the folder of the golden files"
#endif

namespace lumetra::testing {
namespace {

// ---- text of the dump ----

void AppendNum(std::string &s, double v)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    s.append(buffer, result.ptr);
}

std::string Num(double v)
{
    std::string s;
    AppendNum(s, v);
    return s;
}

// Made in one string, with room for a tag in front: points are most of what is dumped.
std::string Pt(const TqzvglVertexObject &v)
{
    std::string s;
    s.reserve(80);
    AppendNum(s, v.X());
    s += ',';
    AppendNum(s, v.Y());
    s += ',';
    AppendNum(s, v.Z());
    return s;
}

template <typename... T>
std::string Line(const T &...parts)
{
    std::string s;
    s.reserve((std::string_view(parts).size() + ... + sizeof...(parts)));
    ((s += parts, s += ' '), ...);
    if (!s.empty())
        s.pop_back();
    return s;
}

std::string Int(long long v) { return std::to_string(v); }

using TSection = std::vector<std::string>;
using TDump = std::vector<std::pair<std::string, TSection>>;

std::string Attrib(const TqzvglEntityAttrib &a)
{
    return Line(Int(a.Layer()), Int(a.Color()), Int(a.LineType()), Int(a.TextStyle()), Num(a.Height()),
                Int(a.Enabled()), Int(static_cast<int>(a.EntityKind())), Int(a.Handle()));
}

// Owners are told by the last entity handle that names them.
class TOwnerNames {
public:
    explicit TOwnerNames(TqzvglVectorEngine &engine)
    {
        // Records of an earlier build may have had the address of a live one: the latest wins.
        for (int i = 0; i < engine.EntityHandles().ObjectCount(); ++i)
            F_Names[engine.EntityHandles().Objects(i)->Owner()] = i;
    }
    std::string Name(const void *owner) const
    {
        if (!owner)
            return "-";
        const auto it = F_Names.find(owner);
        return it == F_Names.end() ? "?" : "h" + Int(it->second);
    }

private:
    std::map<const void *, int> F_Names;
};

std::string Record(const TqzvglPrimativeAttrib &r, const TOwnerNames &owners)
{
    return Line("li=" + Int(r.LightingIndex()),
                "lc=" + Num(r.LightColor()[0]) + ',' + Num(r.LightColor()[1]) + ',' + Num(r.LightColor()[2]),
                "a=" + Attrib(r.Attrib()), "o=" + owners.Name(r.Owner()));
}

// The primitives of an entity share one record: its text is made once for a run of them.
class TRecordTexts {
public:
    explicit TRecordTexts(const TOwnerNames &owners) : F_Owners(owners) {}
    const std::string &operator()(const TqzvglPrimativeAttrib &r)
    {
        if (&r != F_Last) {
            F_Last = &r;
            F_Text = Record(r, F_Owners);
        }
        return F_Text;
    }

private:
    const TOwnerNames &F_Owners;
    const TqzvglPrimativeAttrib *F_Last = nullptr;
    std::string F_Text;
};

std::string Color4(const TqzvglColor4 &c)
{
    return Num(double(c[0])) + ',' + Num(double(c[1])) + ',' + Num(double(c[2])) + ',' + Num(double(c[3]));
}

// A render sink that writes every call it receives as a line of the dump, while Recording.
class TDumpSink final : public TqzvglRenderSink {
public:
    TSection Calls;
    bool Recording = false;

    void MakeCurrent() override { Add([&] { return "current"; }); }
    void ClearBuffers(float r, float g, float b, float a) override
    {
        Add([&] { return Line("clear", Color4({r, g, b, a})); });
    }
    void Finish() override { Add([&] { return "finish"; }); }
    void SwapBuffers() override { Add([&] { return "swap"; }); }
    void SetDrawBuffer(TqzvglDrawBuffer buffer) override { Add([&] { return Line("buffer", Int(int(buffer))); }); }
    void SetDepthTest(bool on) override { Add([&] { return Line("depth", Int(on)); }); }
    void SetProjection(const TqzvglOrthoBox &b) override
    {
        Add([&] {
            return Line("ortho", Num(b.Left), Num(b.Right), Num(b.Bottom), Num(b.Top), Num(b.Near), Num(b.Far));
        });
    }
    void SetViewport(int x, int y, int w, int h) override
    {
        Add([&] { return Line("viewport", Int(x), Int(y), Int(w), Int(h)); });
    }
    void SetLighting(bool on) override { Add([&] { return Line("lighting", Int(on)); }); }
    void SetLight(int light, const TqzvglLightColors &c) override
    {
        Add([&] { return Line("light", Int(light), Color4(c.Ambient), Color4(c.Specular), Color4(c.Diffuse)); });
    }
    void EnableLight(int light, bool on) override { Add([&] { return Line("enable", Int(light), Int(on)); }); }
    void SetMaterial(const TqzvglLightDefine &m) override
    {
        Add([&] { return Line("material", Color4(m.Ambient()), Color4(m.Specular()), Color4(m.Diffuse())); });
    }
    void SetShadeModel(TqzvglShadeModel model) override { Add([&] { return Line("shade", Int(int(model))); }); }
    void EnableStipple(TqzvglStipple kind, bool on) override
    {
        Add([&] { return Line("stipple", Int(int(kind)), Int(on)); });
    }
    void SetLineStipple(int factor, std::uint16_t pattern) override
    {
        Add([&] { return Line("linestipple", Int(factor), Int(pattern)); });
    }
    void SetPolygonStipple(const TqzvglPolygonStippleMask &mask) override
    {
        Add([&] { return Line("polygonstipple", Int(mask[0]), Int(mask[4])); });
    }
    void Begin(TqzvglPrimitiveMode mode) override { Add([&] { return Line("begin", Int(int(mode))); }); }
    void End() override { Add([&] { return "end"; }); }
    void Vertex(const TqzvglVertexObject &v) override { Add([&] { return "v " + Pt(v); }); }
    void Normal(const TqzvglVertexObject &n) override { Add([&] { return "n " + Pt(n); }); }
    void Text(const TqzvglTextPrimative &text, const TqzvglTTFData &glyphs) override
    {
        Add([&] {
            return Line("text", text.Text().toStdString(), Pt(text.InsertionPoint()), Num(text.Scale()),
                        Num(text.Rotation()), Int(glyphs.Outline()));
        });
    }
    // The line is made only while recording: a replay that is not dumped (the zoom to the tube
    // measures by one) costs no text.
    template <typename F>
    void Add(F &&line)
    {
        if (Recording)
            Calls.push_back(std::string(line()));
    }
    // The last line that starts with the word, or "-".
    std::string Last(const std::string &word) const
    {
        for (auto it = Calls.rbegin(); it != Calls.rend(); ++it)
            if (it->rfind(word + ' ', 0) == 0)
                return *it;
        return "-";
    }
};

// ---- what is dumped ----

TSection ModelSection(TqzvglTubeData &tube, const TqzvglTubeHandlerBase &handler)
{
    TSection s;
    const auto extent = [](const TqzvglTubeExtent &e) { return Num(e.X) + ',' + Num(e.Y) + ',' + Num(e.Z); };
    s.push_back(Line("modelmin", extent(tube.ModelMin()), "modelmax", extent(tube.ModelMax()), "size",
                     extent(tube.ModelSize())));
    s.push_back(Line("centre", Pt(tube.ModelCentre()), "reference", Pt(tube.ReferencePoint())));
    s.push_back(Line("datum", Pt(tube.DatumPoint()), Num(tube.DatumAngle()), "x", Int(tube.DatumLineX().StartIndex()),
                     Int(tube.DatumLineX().EndIndex()), "y", Int(tube.DatumLineY().StartIndex()),
                     Int(tube.DatumLineY().EndIndex()), "frame", Int(tube.FrameVector().StartIndex()),
                     Int(tube.FrameVector().EndIndex())));
    s.push_back(Line("corners", Pt(tube.CornerMin()), Pt(tube.CornerMax()), "handler", Pt(handler.MinCorner()),
                     Pt(handler.MaxCorner())));
    s.push_back(Line("flags", Int(tube.Measuring()), Int(tube.PointMadeTrue()), Int(tube.ActivePoint())));
    s.push_back(Line("axes", Pt(tube.AxisOrigin()), Pt(tube.AxisX()), Pt(tube.AxisY()), Pt(tube.AxisZ())));
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    for (int i = 0; i < rows.ObjectCount(); ++i) {
        const TqzvglXYZDataRow &r = *rows.Objects(i);
        s.push_back(Line("row", Num(r.X()), Num(r.Y()), Num(r.Z()), Num(r.Radius())));
    }
    s.push_back(Line("counts", Int(tube.Vertices().ObjectCount()), Int(tube.VertexNormals().ObjectCount()),
                     Int(tube.FaceNormals().ObjectCount()), Int(tube.VertexPointers().ObjectCount()),
                     Int(tube.VectorPointers().ObjectCount()), Int(tube.TangentPointers().ObjectCount()),
                     Int(tube.ProfilePointers().ObjectCount()), Int(tube.FacePointers().ObjectCount()),
                     Int(tube.OutlineNodes().ObjectCount()), Int(tube.NormalizedArcs().ObjectCount()),
                     Int(tube.ArcEntities().ObjectCount()), Int(tube.IndexMarkers(1).ObjectCount()),
                     Int(tube.IndexMarkers(2).ObjectCount()), Int(tube.IndexMarkers(3).ObjectCount()),
                     Int(tube.IndexMarkers(4).ObjectCount())));
    return s;
}

TSection Points(TqzvglVertexObjectList &list)
{
    TSection s;
    for (int i = 0; i < list.ObjectCount(); ++i)
        s.push_back(Pt(*list.Objects(i)));
    return s;
}

void AddGeometry(TDump &dump, TqzvglTubeData &tube)
{
    dump.push_back({"vertices", Points(tube.Vertices())});
    dump.push_back({"vertexnormals", Points(tube.VertexNormals())});
    dump.push_back({"facenormals", Points(tube.FaceNormals())});
    TSection pointers, vectors, tangents, arcs, profiles, faces, markers, outline, endviews;
    for (int i = 0; i < tube.VertexPointers().ObjectCount(); ++i) {
        const TqzvglVertexPointer &p = *tube.VertexPointers().Objects(i);
        pointers.push_back(Line(Int(p.VertexIndex()), Int(p.Kind()), Int(p.BendNumber()), Int(p.Marker()),
                                Int(p.Sequence()), Int(p.Spare(0)), Int(p.Spare(1))));
    }
    for (int i = 0; i < tube.VectorPointers().ObjectCount(); ++i) {
        const TqzvglVectorPointer &p = *tube.VectorPointers().Objects(i);
        vectors.push_back(Line(Int(p.StartIndex()), Int(p.EndIndex()), Int(p.Kind()), Int(p.SegmentNumber()),
                               Int(p.Extra(0)), Int(p.Extra(1)), Int(p.Handle())));
    }
    for (int i = 0; i < tube.TangentPointers().ObjectCount(); ++i) {
        const TqzvglTangentPointer &p = *tube.TangentPointers().Objects(i);
        tangents.push_back(Line(Int(p.FirstTangent()), Int(p.Corner()), Int(p.SecondTangent()), Int(p.BendNumber())));
    }
    for (int i = 0; i < tube.ArcEntities().ObjectCount(); ++i) {
        const TqzvglArcEntity &a = *tube.ArcEntities().Objects(i);
        arcs.push_back(Line(Num(a.Radius()), Num(a.BendAngle()), Int(a.Centre()), Int(a.AxisPoint()),
                            Int(a.DirectionPoint()), Int(a.FirstTangent()), Int(a.SecondTangent()), Int(a.Tag()),
                            Int(a.BendNumber())));
    }
    for (int i = 0; i < tube.ProfilePointers().ObjectCount(); ++i) {
        const TqzvglProfilePointer &p = *tube.ProfilePointers().Objects(i);
        std::string ring;
        for (int k = 0; k < p.Ring().ObjectCount(); ++k) {
            const TqzvglSurfPoint &point = *p.Ring().Objects(k);
            ring += ' ' + Int(point.VertexIndex()) + '/' + Int(point.NormalIndex()) + '/';
            for (int f = 0; f < point.FaceCount(); ++f)
                ring += (f ? ":" : "") + Int(point.Face(f));
        }
        profiles.push_back(Line(Int(p.Tag()), Int(p.BendNumber()), Int(p.Kind()), Int(p.Sequence()),
                                Int(p.SegmentNumber()), Int(p.Centre()), Int(p.AxisPoint()), Int(p.UpPoint()),
                                Num(p.Diameter()), Num(p.Scale()), Int(p.Drawn())) +
                           ring);
    }
    for (int i = 0; i < tube.FacePointers().ObjectCount(); ++i) {
        const TqzvglFacePointer &f = *tube.FacePointers().Objects(i);
        std::string s;
        for (int c = 0; c < 3; ++c)
            s += Int(f.CornerVertex(c)) + '/' + Int(f.CornerProfile(c)) + '/' + Int(f.CornerRingPosition(c)) + ' ';
        faces.push_back(s + Int(f.NormalIndex()));
    }
    for (int m = 1; m <= 4; ++m)
        for (int i = 0; i < tube.IndexMarkers(m).ObjectCount(); ++i) {
            const TqzvglIndexMarker &k = *tube.IndexMarkers(m).Objects(i);
            markers.push_back(Line(Int(m), Int(k.First()), Int(k.Last()), Int(k.Tag()), Int(k.Number())));
        }
    for (int i = 0; i < tube.OutlineNodes().ObjectCount(); ++i) {
        const TqzvglOutlineNode &n = *tube.OutlineNodes().Objects(i);
        std::string s;
        for (int k = 0; k < 4; ++k)
            s += Pt(n.Point(k)) + ' ';
        for (int k = 0; k < 5; ++k)
            s += Int(n.Flag(k)) + ' ';
        outline.push_back(s + Line(Int(n.Value(0)), Int(n.Value(1)), Int(n.Value(2)), Int(n.Value(3))));
    }
    for (int i = 0; i < tube.NormalizedArcs().ObjectCount(); ++i) {
        TqzvglNormalizedArcPointer &a = *tube.NormalizedArcs().Objects(i);
        std::string s = Line(Int(a.Value(0)), Int(a.Value(1)), Int(a.Value(2)), Int(a.Value(3)));
        for (int k = 0; k < a.Points().ObjectCount(); ++k)
            s += ' ' + Pt(*a.Points().Objects(k));
        endviews.push_back(s);
    }
    dump.push_back({"vertexpointers", std::move(pointers)});
    dump.push_back({"vectorpointers", std::move(vectors)});
    dump.push_back({"tangents", std::move(tangents)});
    dump.push_back({"arcs", std::move(arcs)});
    dump.push_back({"profiles", std::move(profiles)});
    dump.push_back({"faces", std::move(faces)});
    dump.push_back({"markers", std::move(markers)});
    dump.push_back({"outline", std::move(outline)});
    dump.push_back({"endviews", std::move(endviews)});
}

void AddPrimitives(TDump &dump, TqzvglVectorEngine &engine)
{
    const TOwnerNames owners(engine);
    TSection lines, triangles, texts, points, snaps;
    TRecordTexts record(owners);
    for (const TqzvglLinePrimative &p : engine.LinePrimitives())
        lines.push_back(Line(Pt(p.Start()), Pt(p.End()), record(p.Attrib())));
    for (const TqzvglTrianglePrimative &p : engine.TrianglePrimitives()) {
        const std::string &r = record(p.Attrib());
        std::string s;
        s.reserve(6 * 80 + 2 + r.size());
        for (int i = 0; i < 3; ++i)
            (s += Pt(p.Corner(i))) += ' ';
        for (int i = 0; i < 3; ++i)
            (s += Pt(p.Normal(i))) += ' ';
        ((s += Int(p.HasNormals())) += ' ') += r;
        triangles.push_back(std::move(s));
    }
    for (const TqzvglTextPrimative &p : engine.TextPrimitives()) {
        std::string s = Line(p.FontName().toStdString(), p.Text().toStdString(), Num(p.Scale()), Num(p.Width()),
                             Pt(p.InsertionPoint()), Num(p.Rotation()));
        for (int i = 0; i < 4; ++i)
            s += ' ' + Pt(p.BoxCorner(i));
        texts.push_back(s + ' ' + record(p.Attrib()));
    }
    for (const TqzvglPointPrimative &p : engine.PointPrimitives())
        points.push_back(Line(Pt(p.Vertex()), record(p.Attrib())));
    for (const TqzvglObjectSnap &s : engine.ObjectSnaps())
        snaps.push_back(Line(Int(s.SnapKind()), Pt(s.Vertex()), owners.Name(s.Owner()), Int(s.SnapSpare())));
    dump.push_back({"lines", std::move(lines)});
    dump.push_back({"triangles", std::move(triangles)});
    dump.push_back({"texts", std::move(texts)});
    dump.push_back({"points", std::move(points)});
    dump.push_back({"snaps", std::move(snaps)});
}

// ---- the viewer's settings ----

// Slot, default layer id, shown: the viewer's assignment of the tube's elements to layers.
void AssignViewerLayers(TqzvglTubeData &tube)
{
    static const int kSlots[][3] = {
        {0, 18, 1},  {1, 21, 1},  {2, 29, 1},  {3, 28, 1},  {6, 43, 1},  {7, 44, 0},  {8, 61, 0},
        {9, 62, 0},  {10, 60, 0}, {11, 63, 0}, {12, 22, 1}, {13, 24, 0}, {14, 23, 1}, {15, 25, 1},
        {16, 26, 1}, {17, 30, 1}, {18, 35, 1}, {19, 27, 0}, {20, 34, 1}, {21, 33, 1}, {22, 32, 1},
        {23, 31, 1}, {24, 39, 1}, {25, 40, 0}, {26, 42, 0}, {27, 41, 0},
    };
    for (const auto &slot : kSlots) {
        tube.Attribs(slot[0]).SetLayer(-slot[1]);
        tube.Attribs(slot[0]).SetEnabled(slot[2] != 0);
    }
}

// The layers the viewer's display modes switch off, by render mode: profiles and wires in the
// shaded modes, bend profiles, wires and faces in the outline mode, faces in the wire mesh mode.
void ApplyViewerLayerFlags(int renderMode, TqzvglLayerControlList &layers)
{
    static const char *const kNames[] = {"av_endprof", "av_tanprof", "av_modprof", "av_bendprof",
                                         "av_arcwire", "av_strwire", "av_arcface", "av_strface"};
    static const bool kOff[][8] = {
        {1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0},
        {0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 1, 1},
    };
    for (int i = 0; i < 8; ++i) {
        const int found = layers.FindListIndexByName(QString::fromLatin1(kNames[i]));
        if (found >= 0)
            layers.Objects(found)->SetOff(kOff[renderMode][i]);
    }
}

// A part of Bends bends: straights of 120 to 170 turning about all three axes by 35 to 125 degrees.
std::vector<TqzvglVertexObject> ManyBends(int bends)
{
    std::vector<TqzvglVertexObject> points{{0, 0, 0}};
    for (int i = 1; i < bends + 2; ++i) {
        const double heading = i * 1.1, climb = 0.8 * std::cos(i * 0.45), length = 120 + 50 * (i % 3) / 2.0;
        points.push_back(points.back() + TqzvglVertexObject(std::cos(heading) * std::cos(climb),
                                                            std::sin(heading) * std::cos(climb), std::sin(climb)) *
                                             length);
    }
    return points;
}

struct TGoldenCase {
    std::string Name;
    std::vector<TqzvglVertexObject> Points;
    double Radius;
    double Diameter;
    std::vector<int> Modes;
    // Settings beyond the viewer's, made after them.
    std::function<void(TqzvglTubeData &, TqzvglVectorEngine &)> Setup = nullptr;
    bool Dxf = false;
    bool Print = false;
    // Drawn with culling on in a view zoomed in by this factor (0: unculled, as the viewer draws).
    double CulledZoom = 0;
};

const std::vector<TqzvglVertexObject> kThreePlanes{
    {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}, {160, 180, 60}};

void EnableExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &)
{
    for (const int slot : {7, 8, 9, 10, 11, 13, 19})
        tube.Attribs(slot).SetEnabled(true);
    tube.SetParallelExtension(20);
    tube.SetTangentOffset(3);
    tube.SetIntersectionOffset(4);
}

std::vector<TGoldenCase> Cases()
{
    const std::vector<int> all{0, 1, 2, 3, 4};
    return {
        {"one_bend", kOneBend, 10, 8, all},
        {"three_planes", kThreePlanes, 15, 12, all, nullptr, true, true},
        {"fifty_bends", ManyBends(50), 40, 25, {1, 3}},
        {"two_rows", {{0, 0, 0}, {120, 40, 30}}, 10, 8, {1, 3}},
        {"two_rows_vertical", {{5, 5, 100}, {5, 5, 0}}, 10, 8, {1, 3}},
        {"degenerate",
         {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 80, 0}, {100, 0, 0}, {100, 0, 50}, {40, 30, 50}},
         10, 8, {1, 3}, [](TqzvglTubeData &tube, TqzvglVectorEngine &) {
             tube.ShapeData().XYZRows().Objects(6)->SetRadius(0);
         }},
        {"end_on", {{0, 0, 100}, {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 80}}, 10, 8, {1, 3}},
        {"square", kThreePlanes, 15, 12, {1, 3}, [](TqzvglTubeData &tube, TqzvglVectorEngine &) {
             tube.SetSquareSection(true);
         }},
        {"true_point", kThreePlanes, 15, 12, {1, 3}, [](TqzvglTubeData &tube, TqzvglVectorEngine &engine) {
             EnableExtensions(tube, engine);
             tube.SetTruePointView(true);
             tube.SetActivePoint(2);
         }},
        {"rotation_view", kThreePlanes, 15, 12, {1, 3}, [](TqzvglTubeData &tube, TqzvglVectorEngine &engine) {
             EnableExtensions(tube, engine);
             tube.SetExtensionStyle(1);
             tube.SetRotationView(true);
         }},
        {"culled", kThreePlanes, 15, 12, {1, 3}, nullptr, false, false, 6},
        {"labels", kThreePlanes, 15, 12, {3}, [](TqzvglTubeData &tube, TqzvglVectorEngine &engine) {
             const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
             for (int slot = 24; slot <= 27; ++slot) {
                 tube.Attribs(slot).SetEnabled(true);
                 tube.Attribs(slot).SetTextStyle(style);
                 tube.Attribs(slot).SetHeight(2.5);
             }
             tube.SetLabelBend(QStringLiteral("Bend %%b"));
         }},
    };
}

// ---- building as the viewer does ----

// A pick on the tube's surface and the highlight it leads to. The selection pass over a window
// about the middle of a face (of a line when there are none), crossing allowed, collects the
// handles of the lines crossing it; the replay then stipples what those handles own. Then a
// handle that names no owner is selected as well, which stipples every primitive without one.
void AddPickAndHighlight(TDump &dump, TqzvglVectorEngine &engine, TDumpSink &sink, double diameter)
{
    TqzvglVertexObject at;
    const TqzvglTrianglePrimativeList &triangles = engine.TrianglePrimitives();
    const TqzvglLinePrimativeList &lines = engine.LinePrimitives();
    if (triangles.ObjectCount() > 0) {
        const TqzvglTrianglePrimative &t = *triangles.Objects(triangles.ObjectCount() / 2);
        at = (t.Corner(0) + t.Corner(1) + t.Corner(2)) / 3.0;
    } else if (lines.ObjectCount() > 0) {
        const TqzvglLinePrimative &l = *lines.Objects(lines.ObjectCount() / 2);
        at = (l.Start() + l.End()) / 2.0;
    }
    TqzvglRect &window = engine.SelectionWindow();
    window.XMin = at.X() - diameter;
    window.XMax = at.X() + diameter;
    window.YMin = at.Y() - diameter;
    window.YMax = at.Y() + diameter;
    engine.SetCrossingMode(true);
    engine.SetOutputMode(TqzvglOutputMode::Selection);
    engine.Redraw(true);
    TSection pick{Line("at", Pt(at), "selected", Int(engine.SelectedCount()))};
    for (const TqzvglSelection &s : engine.Selections())
        pick.push_back(Int(s.EntityHandle()));
    dump.push_back({"pick", std::move(pick)});

    engine.SetOutputMode(TqzvglOutputMode::Screen);
    sink.Calls.clear();
    engine.Redraw(true);
    dump.push_back({"highlight", std::move(sink.Calls)});
    engine.Selections().AddUnique(engine.EntityHandles().ObjectCount() + 5);
    sink.Calls.clear();
    engine.Redraw(true);
    dump.push_back({"highlight without owner", std::move(sink.Calls)});
}

// Handler: the geometry handler the tube list uses (null: the standard one). Pick: the pick and
// highlight sections are added at the end.
TDump BuildAndDump(const TGoldenCase &c, int mode, std::unique_ptr<TqzvglTubeHandlerBase> handler = nullptr,
                   bool pick = false)
{
    // Depth labels are written with the locale's separator: the dumps hold the C locale's.
    const testsupport::TScopedDefaultLocale locale(testsupport::CLocale());
    TqzvglVectorEngine engine;
    TDumpSink sink;
    TqzvglTubeIdentifyData identify;
    TFakeGlyphSource glyphs;
    engine.SetRenderSink(&sink);
    engine.SetGlyphSource(&glyphs);
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.SetViewportAspect(0, 0, 520, 480);
    engine.SetData(&identify);
    engine.Layers().BuildDefaultLayers();
    engine.LineTypes().BuildDefaultLinetypes();

    Tqzvgl3dTubeList list(nullptr, std::move(handler));
    list.Tubes().SetObjectCount(1);
    TqzvglTubeData &tube = *list.Tubes().Objects(0);
    SetRows(tube.ShapeData(), c.Points, c.Radius);
    tube.ShapeData().XYZRows().Objects(0)->SetRadius(0);
    tube.ShapeData().XYZRows().Objects(static_cast<int>(c.Points.size()) - 1)->SetRadius(0);
    tube.ShapeData().LoadXYZRows();
    tube.ShapeData().Calculate();
    tube.ShapeData().StoreBenderRows();
    tube.ShapeData().SetDiameter(c.Diameter);
    tube.SetShadedArcStep(5);
    AssignViewerLayers(tube);
    const int n = static_cast<int>(c.Points.size());
    tube.SetHighlightBend(std::max(1, n - 2));
    tube.SetDatumRow(std::max(1, n - 2) + 1);
    tube.SetRenderMode(mode);
    tube.SetFacets(12);
    tube.SetShadedFacets(12);
    if (c.Setup)
        c.Setup(tube, engine);
    ApplyViewerLayerFlags(mode, engine.Layers());

    const auto regenerate = [&] {
        engine.ClearPrimitives();
        list.RegenerateTube(0, engine);
        list.DrawTube(0, engine);
    };
    // Shown once unculled and zoomed to it; built again for that view, as a reload does.
    engine.SetDisableCulling(true);
    regenerate();
    engine.ZoomExtents();
    if (c.CulledZoom > 0) {
        engine.ZoomByFactor(1 / c.CulledZoom);
        engine.SetDisableCulling(false);
    } else {
        engine.SetDisableCulling(true);
    }
    sink.Recording = true;
    regenerate();

    TDump dump;
    dump.push_back({"model", ModelSection(tube, *list.TubeHandler())});
    AddGeometry(dump, tube);
    AddPrimitives(dump, engine);
    // The render state the build leaves for the next frame.
    TSection state{sink.Last("material"), sink.Last("shade")};
    state.push_back(Line("lighting", Int(engine.LightingIndex()), "handle", Int(engine.CurrentHandle())));
    dump.push_back({"state", std::move(state)});

    sink.Calls.clear();
    engine.Redraw(true);
    TSection replay = std::move(sink.Calls);
    replay.push_back(Line("drawn", Int(engine.LinesDrawn()), Int(engine.TrianglesDrawn()), Int(engine.PointsDrawn()),
                          Int(engine.TextsDrawn()), "extents", Pt(engine.ExtentsMin()), Pt(engine.ExtentsMax())));
    dump.push_back({"replay", std::move(replay)});

    if (c.Dxf) {
        engine.SetOutputMode(TqzvglOutputMode::DXF);
        engine.DXFFile().clear();
        list.DrawTube(0, engine);
        TSection dxf;
        for (const QString &line : engine.DXFFile())
            dxf.push_back(line.toStdString());
        dump.push_back({"dxf", std::move(dxf)});
    }
    if (c.Print) {
        TqzvglRecordingPage page;
        engine.Printer().SetPrintTarget(&page);
        engine.Printer().SetPrintScale(0.5L);
        engine.SetOutputMode(TqzvglOutputMode::Print);
        list.DrawTube(0, engine);
        TSection print;
        for (const auto &l : page.Lines)
            print.push_back(Line(Num(l.X1), Num(l.Y1), Num(l.X2), Num(l.Y2), Int(static_cast<int>(l.Unit))));
        for (const auto &t : page.Texts)
            print.push_back(Line(t.Text.toStdString(), Num(t.X), Num(t.Y), Num(t.Angle)));
        dump.push_back({"print", std::move(print)});
        engine.Printer().SetPrintTarget(nullptr);
    }
    if (pick)
        AddPickAndHighlight(dump, engine, sink, c.Diameter);
    return dump;
}

// ---- golden files ----

// Sections up to this many lines are kept as text; longer ones as at most about kMaxHashes
// hashes of runs of at least 32 lines.
constexpr size_t kTextLines = 120;
constexpr size_t kMaxHashes = 128;

size_t ChunkSize(size_t lines) { return std::max<size_t>(32, (lines + kMaxHashes - 1) / kMaxHashes); }

std::uint64_t Hash(const TSection &lines, size_t from, size_t to)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (size_t i = from; i < to && i < lines.size(); ++i) {
        for (const char ch : lines[i]) {
            h ^= static_cast<unsigned char>(ch);
            h *= 1099511628211ULL;
        }
        h ^= '\n';
        h *= 1099511628211ULL;
    }
    return h;
}

std::string Hex(std::uint64_t h)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

// The golden form of a section: its lines when short, else the hashes of its runs of lines.
TSection GoldenForm(const TSection &lines)
{
    if (lines.size() <= kTextLines)
        return lines;
    TSection hashes;
    const size_t chunk = ChunkSize(lines.size());
    for (size_t from = 0; from < lines.size(); from += chunk)
        hashes.push_back("#" + Int(static_cast<long long>(from)) + ' ' + Hex(Hash(lines, from, from + chunk)));
    return hashes;
}

QString GoldenPath(const std::string &name)
{
    return QDir(QStringLiteral(LUMETRA_GOLDEN_DIR)).filePath(QString::fromStdString(name) + QStringLiteral(".txt"));
}

void WriteLines(const QString &path, const TDump &dump, bool golden)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) << path.toStdString();
    QTextStream out(&file);
    for (const auto &[name, lines] : dump) {
        const TSection form = golden ? GoldenForm(lines) : lines;
        out << "@ " << QString::fromStdString(name) << ' ' << lines.size() << '\n';
        for (const std::string &line : form)
            out << QString::fromStdString(line) << '\n';
    }
}

// Section name -> (line count, golden form).
std::map<std::string, std::pair<size_t, TSection>> ReadGolden(const QString &path)
{
    std::map<std::string, std::pair<size_t, TSection>> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    std::pair<size_t, TSection> *current = nullptr;
    while (!file.atEnd()) {
        std::string line = file.readLine().toStdString();
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.rfind("@ ", 0) == 0) {
            const size_t space = line.rfind(' ');
            current = &sections[line.substr(2, space - 2)];
            current->first = std::stoul(line.substr(space + 1));
        } else if (current) {
            current->second.push_back(line);
        }
    }
    return sections;
}

// The first differing lines of a section, readable: both sides when the golden file keeps the
// text, else the lines of the first run whose hash differs.
std::string Difference(const TSection &now, size_t goldenCount, const TSection &golden)
{
    std::string out = "  lines now " + Int(static_cast<long long>(now.size())) + ", golden " +
                      Int(static_cast<long long>(goldenCount)) + "\n";
    const TSection form = GoldenForm(now);
    const bool text = goldenCount <= kTextLines;
    for (size_t i = 0; i < std::max(form.size(), golden.size()); ++i) {
        const std::string a = i < golden.size() ? golden[i] : "<none>";
        const std::string b = i < form.size() ? form[i] : "<none>";
        if (a == b)
            continue;
        if (text && now.size() <= kTextLines) {
            for (size_t k = i; k < std::min(i + 6, std::max(form.size(), golden.size())); ++k) {
                const std::string was = k < golden.size() ? golden[k] : std::string("<none>");
                const std::string is = k < form.size() ? form[k] : std::string("<none>");
                out += was == is ? "    " + is + "\n" : "  - " + was + "\n  + " + is + "\n";
            }
            return out;
        }
        const size_t chunk = now.size() <= kTextLines ? 1 : ChunkSize(now.size());
        const size_t from = i * chunk;
        out += "  first difference in lines " + Int(static_cast<long long>(from)) + ".." +
               Int(static_cast<long long>(from + chunk - 1)) + "; now (LUMETRA_GOLDEN_OUT writes them all):\n";
        for (size_t k = from; k < std::min(from + std::min<size_t>(chunk, 48), now.size()); ++k)
            out += "  + " + now[k] + "\n";
        return out;
    }
    return out;
}

std::string RenderModeName(int mode)
{
    static const char *const kNames[] = {"mesh", "smooth", "flat", "outline", "wire"};
    return kNames[mode];
}

struct TGoldenParam {
    TGoldenCase Case;
    int Mode;
    std::string Name() const { return Case.Name + "." + RenderModeName(Mode); }
};

std::vector<TGoldenParam> Params()
{
    std::vector<TGoldenParam> params;
    for (const TGoldenCase &c : Cases())
        for (const int mode : c.Modes)
            params.push_back({c, mode});
    return params;
}

void PrintTo(const TGoldenParam &param, std::ostream *out)
{
    *out << param.Name();
}

std::string ParamName(const ::testing::TestParamInfo<TGoldenParam> &info)
{
    std::string name = info.param.Name();
    for (char &ch : name)
        if (ch == '.')
            ch = '_';
    return name;
}

class TubeGolden : public ::testing::TestWithParam<TGoldenParam> {};

TEST_P(TubeGolden, BuildRecordsWhatTheGoldenDumpHolds)
{
    const TGoldenParam &param = GetParam();
    const TDump dump = BuildAndDump(param.Case, param.Mode);
    const QString out = qEnvironmentVariable("LUMETRA_GOLDEN_OUT");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        WriteLines(QDir(out).filePath(QString::fromStdString(param.Name()) + QStringLiteral(".txt")), dump, false);
    }
    if (qEnvironmentVariable("LUMETRA_GOLDEN_UPDATE") == QStringLiteral("1")) {
        WriteLines(GoldenPath(param.Name()), dump, true);
        return;
    }
    const auto golden = ReadGolden(GoldenPath(param.Name()));
    ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenPath(param.Name()).toStdString();
    std::string differences;
    for (const auto &[name, lines] : dump) {
        const auto it = golden.find(name);
        if (it == golden.end()) {
            differences += name + ": not in the golden file\n";
            continue;
        }
        if (it->second.first != lines.size() || it->second.second != GoldenForm(lines))
            differences += name + ":\n" + Difference(lines, it->second.first, it->second.second);
    }
    EXPECT_TRUE(differences.empty()) << param.Name() << " differs from its golden dump\n" << differences;
}

INSTANTIATE_TEST_SUITE_P(Tubes, TubeGolden, ::testing::ValuesIn(Params()), ParamName);

// The tubes in the render modes with lit faces (the others draw the same steps either way), but
// for the long one, whose dumps take long to compare and show nothing the short ones do not.
std::vector<TGoldenParam> LitParams()
{
    std::vector<TGoldenParam> params;
    for (const TGoldenParam &p : Params())
        if ((p.Mode == 1 || p.Mode == 2) && p.Case.Points.size() < 10)
            params.push_back(p);
    return params;
}

class OneEntityPerFace : public ::testing::TestWithParam<TGoldenParam> {};

// Lit faces gathered into one entity per marker leave exactly what one entity per face leaves:
// the geometry, every primitive with its record (lighting, colour, handle, owner), the render
// state of the build, the replay, the DXF text, the page, and what a pick on the tube's surface
// selects and highlights.
TEST_P(OneEntityPerFace, RecordsWhatTheGatheredFacesRecord)
{
    TGoldenCase c = GetParam().Case;
    c.Dxf = c.Print = true;
    const TDump gathered = BuildAndDump(c, GetParam().Mode, nullptr, true);
    const TDump single = BuildAndDump(c, GetParam().Mode, std::make_unique<TOneEntityPerFaceHandler>(), true);
    ASSERT_EQ(gathered.size(), single.size());
    for (size_t i = 0; i < gathered.size(); ++i) {
        const auto &[name, lines] = gathered[i];
        ASSERT_EQ(name, single[i].first);
        const TSection &other = single[i].second;
        const auto differs = std::mismatch(lines.begin(), lines.end(), other.begin(), other.end());
        if (differs.first == lines.end() && differs.second == other.end())
            continue;
        ADD_FAILURE() << name << " differs from line " << differs.first - lines.begin() << " (lines "
                      << lines.size() << " and " << other.size() << ")\n  gathered: "
                      << (differs.first == lines.end() ? "<none>" : *differs.first)
                      << "\n  one per face: " << (differs.second == other.end() ? "<none>" : *differs.second);
    }
}

INSTANTIATE_TEST_SUITE_P(Tubes, OneEntityPerFace, ::testing::ValuesIn(LitParams()), ParamName);

} // namespace
} // namespace lumetra::testing
