// The rings, faces and normals of a tube: counts per render mode, facet count and arc step; ring
// geometry against a centreline worked out here from the rows; outward unit normals; the square
// section; outside-diameter rings; the tangent records; degenerate rows.
#include "lumetra/engine/geometry.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/profiles.h"
#include "lumetra/tube/tubedata.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lumetra {
namespace {

using testing::ExpectNear;
using testing::SetRows;
using V = TqzvglVertexObject;

// Builds the tube the way the geometry handler does: centreline and rings, and for the shaded
// modes the faces and normals.
void Build(TqzvglTubeData &tube)
{
    TqzvglVectorEngine engine;
    tube.ClearGeometry();
    BuildCentreline(tube, engine);
    BuildProfiles(tube, engine);
    if (tube.RenderMode() <= 2) {
        BuildFaces(tube);
        ComputeVertexNormals(tube);
    }
}

void SetMode(TqzvglTubeData &tube, int mode, int facets, int step)
{
    tube.SetRenderMode(mode);
    tube.SetFacets(facets);
    tube.SetShadedFacets(facets);
    tube.SetArcStep(step);
    tube.SetShadedArcStep(step);
}

V Unit(const V &v) { return v / v.Length(); }

// The centreline as it should be, worked out from the rows: straights between the tangent
// points (or the pushed-out ends) and circular arcs of the radius between them.
struct TWorkedCentreline {
    struct Arc {
        V T1, T2, Centre, In, Inward;
        double Angle;
    };
    std::vector<Arc> Arcs;
    std::vector<std::pair<V, V>> Straights;

    TWorkedCentreline(const std::vector<V> &rows, double radius, double startExtension = 0, double endExtension = 0)
    {
        V from = rows[0] - Unit(rows[1] - rows[0]) * startExtension;
        for (size_t i = 1; i + 1 < rows.size(); ++i) {
            const V in = Unit(rows[i] - rows[i - 1]), out = Unit(rows[i + 1] - rows[i]);
            const double angle = std::acos(std::clamp(in.Dot(out), -1.0, 1.0));
            const double t = radius * std::tan(angle / 2);
            const V inward = Unit(out - in * in.Dot(out));
            Arc arc{rows[i] - in * t, rows[i] + out * t, rows[i] - in * t + inward * radius, in, inward, angle};
            Straights.emplace_back(from, arc.T1);
            from = arc.T2;
            Arcs.push_back(arc);
        }
        const size_t n = rows.size();
        Straights.emplace_back(from, rows[n - 1] + Unit(rows[n - 1] - rows[n - 2]) * endExtension);
    }

    // The point of the centreline nearest to p.
    V Nearest(const V &p) const
    {
        V best;
        double bestDistance = std::numeric_limits<double>::infinity();
        const auto consider = [&](const V &q) {
            if (p.DistanceTo(q) < bestDistance) {
                bestDistance = p.DistanceTo(q);
                best = q;
            }
        };
        for (const auto &[a, b] : Straights) {
            const V d = b - a;
            const double len2 = d.Dot(d);
            consider(a + d * (len2 > 0 ? std::clamp((p - a).Dot(d) / len2, 0.0, 1.0) : 0.0));
        }
        for (const Arc &arc : Arcs) {
            const V axis = Unit(arc.In.Cross(arc.Inward));
            V q = p - arc.Centre;
            q -= axis * q.Dot(axis);
            const double phi = std::atan2(q.Dot(arc.In), q.Dot(-arc.Inward));
            if (phi >= -1e-9 && phi <= arc.Angle + 1e-9)
                consider(arc.Centre + Unit(q) * (arc.T1 - arc.Centre).Length());
        }
        return best;
    }
};

const std::vector<V> kOneBend{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
// Bends in the X-Y plane, up out of it, and over to a sloping straight.
const std::vector<V> kThreeBends{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}, {180, 160, 100}};
// Bends of other angles in tilted planes.
const std::vector<V> kSkew{{0, 0, 0}, {100, 0, 0}, {150, 80, 30}, {150, 160, -40}, {60, 200, -40}};
const std::vector<V> kStraight3D{{10, 20, 30}, {40, 60, 80}};
const std::vector<V> kStraightBack{{100, 50, 0}, {20, 10, 0}};

TEST(Profiles, CountsPerModeFacetsAndStep)
{
    const struct {
        const std::vector<V> *rows;
        int mode, facets, step;
        bool square;
        int profiles, ringSize, faces;
        std::vector<int> kinds; // of the first profiles
    } cases[] = {
        // 90 / 5 + 1 = 19 centreline points: start, T1, 17 arc rings, T2, end; 20 bands of 24.
        {&kOneBend, 1, 12, 5, false, 21, 12, 480, {10, 20, 42, 42}},
        // 90 / 7 + 1 = 13.86 -> 14 points: 12 arc rings; no faces outside the shaded modes.
        {&kOneBend, 4, 12, 7, false, 16, 12, 0, {10, 20, 42}},
        {&kOneBend, 3, 15, 7, false, 16, 15, 0, {10, 20, 42}},
        // Zero or less falls back to the defaults: 8 facets and 20 degrees shaded (90 / 20 + 1 = 5.5
        // -> 6 points), 15 facets and 7 degrees otherwise.
        {&kOneBend, 0, 0, 0, false, 8, 8, 7 * 16, {10, 20, 42, 42, 42, 42, 50, 60}},
        {&kOneBend, 3, -2, -1, false, 16, 15, 0, {10, 20}},
        // A square section has 4 corners whatever the facet count.
        {&kOneBend, 1, 12, 5, true, 21, 4, 20 * 8, {10, 20}},
        // Three 90-degree bends at 20 degrees: 6 rings each; 4 straight bands and 3 x 5 bend bands of 16.
        {&kThreeBends, 2, 8, 20, false, 20, 8, 19 * 16, {10, 20, 42, 42, 42, 42, 50, 20}},
        {&kThreeBends, 4, 8, 20, false, 20, 8, 0, {10, 20}},
        // Two rows: start and end, one band.
        {&kStraight3D, 2, 6, 20, false, 2, 6, 12, {10, 60}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " facets " << c.facets << " rows " << c.rows->size());
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), *c.rows, 10);
        tube.ShapeData().SetDiameter(8);
        tube.SetSquareSection(c.square);
        SetMode(tube, c.mode, c.facets, c.step);
        Build(tube);

        const TqzvglProfilePointerList &profiles = tube.ProfilePointers();
        ASSERT_EQ(profiles.ObjectCount(), c.profiles);
        for (size_t k = 0; k < c.kinds.size(); ++k)
            EXPECT_EQ(profiles.Objects(static_cast<int>(k))->Kind(), c.kinds[k]) << k;
        EXPECT_EQ(profiles.Objects(c.profiles - 1)->Kind(), 60);
        for (int p = 0; p < c.profiles; ++p) {
            EXPECT_EQ(profiles.Objects(p)->Ring().ObjectCount(), c.ringSize);
            EXPECT_EQ(profiles.Objects(p)->Tag(), 110);
            EXPECT_EQ(profiles.Objects(p)->Diameter(), 8);
        }
        const bool shaded = c.mode <= 2;
        EXPECT_EQ(tube.FacePointers().ObjectCount(), c.faces);
        EXPECT_EQ(tube.FaceNormals().ObjectCount(), c.faces);
        EXPECT_EQ(tube.VertexNormals().ObjectCount(), shaded ? c.profiles * c.ringSize : 0);
        const int bends = static_cast<int>(c.rows->size()) - 2;
        EXPECT_EQ(tube.TangentPointers().ObjectCount(), bends);
        EXPECT_EQ(tube.IndexMarkers(2).ObjectCount(), shaded ? bends + 1 : 0);
        EXPECT_EQ(tube.IndexMarkers(3).ObjectCount(), shaded ? bends : 0);
        EXPECT_EQ(tube.IndexMarkers(4).ObjectCount(), shaded ? c.profiles - 1 - (bends + 1) : 0);
    }
}

TEST(Profiles, FaceMarkers)
{
    // Three bends of 6 rings (12 facets, 24 faces a band): the 4 straights' bands come first
    // (faces 0..95), then each bend's 5 ring pairs (120 faces a bend).
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), kThreeBends, 10);
    tube.ShapeData().SetDiameter(8);
    SetMode(tube, 1, 12, 20);
    Build(tube);
    const auto expectMarker = [&](int list, int index, int first, int last, int tag, int number) {
        const TqzvglIndexMarker *m = tube.IndexMarkers(list).Objects(index);
        EXPECT_EQ(m->First(), first) << list << " " << index;
        EXPECT_EQ(m->Last(), last) << list << " " << index;
        EXPECT_EQ(m->Tag(), tag) << list << " " << index;
        EXPECT_EQ(m->Number(), number) << list << " " << index;
    };
    ASSERT_EQ(tube.IndexMarkers(2).ObjectCount(), 4);
    expectMarker(2, 0, 0, 23, 22, 0);
    for (int s = 1; s <= 3; ++s)
        expectMarker(2, s, 24 * s, 24 * s + 23, 24, s);
    ASSERT_EQ(tube.IndexMarkers(4).ObjectCount(), 15);
    ASSERT_EQ(tube.IndexMarkers(3).ObjectCount(), 3);
    for (int b = 1; b <= 3; ++b) {
        const int bendFirst = 96 + 120 * (b - 1);
        for (int pair = 0; pair < 5; ++pair)
            expectMarker(4, 5 * (b - 1) + pair, bendFirst, bendFirst + 24 * pair + 23, 41, b);
        expectMarker(3, b - 1, 5 * b - 1, 5 * b - 1, 40, b);
    }
    // Every face's corners are ring points that list the face, and its normal is its own.
    for (int f = 0; f < tube.FacePointers().ObjectCount(); ++f) {
        const TqzvglFacePointer &face = *tube.FacePointers().Objects(f);
        EXPECT_EQ(face.NormalIndex(), f);
        for (int c = 0; c < 3; ++c) {
            const TqzvglSurfPoint &point =
                *tube.ProfilePointers().Objects(face.CornerProfile(c))->Ring().Objects(face.CornerRingPosition(c));
            EXPECT_EQ(point.VertexIndex(), face.CornerVertex(c));
            const int faces = point.FaceCount();
            bool listed = false;
            for (int j = 0; j < faces; ++j)
                listed = listed || point.Face(j) == f;
            EXPECT_TRUE(listed) << f;
        }
    }
}

TEST(Profiles, RingsStandOnTheCentrelineWithOutwardNormals)
{
    const struct {
        const std::vector<V> *rows;
        int mode, facets, step;
        double startExtension, endExtension;
    } cases[] = {
        {&kOneBend, 1, 12, 5, 0, 0},       {&kThreeBends, 0, 8, 20, 0, 0}, {&kThreeBends, 1, 12, 5, 15, 25},
        {&kThreeBends, 4, 15, 7, 0, 0},    {&kSkew, 2, 10, 9, 5, 5},       {&kSkew, 3, 15, 7, 0, 0},
        {&kStraight3D, 1, 12, 5, 10, 10},  {&kStraightBack, 1, 12, 5, 0, 0},
    };
    const double diameter = 20, radius = 30;
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " rows " << c.rows->size());
        for (const double roll : {0.0, 33.0}) {
            TqzvglTubeData tube;
            SetRows(tube.ShapeData(), *c.rows, radius);
            tube.ShapeData().SetDiameter(diameter);
            tube.SetSectionAngle(roll);
            tube.SetStartExtension(c.startExtension);
            tube.SetEndExtension(c.endExtension);
            SetMode(tube, c.mode, c.facets, c.step);
            Build(tube);
            const TWorkedCentreline centreline(*c.rows, radius, c.startExtension, c.endExtension);

            const TqzvglProfilePointerList &profiles = tube.ProfilePointers();
            ASSERT_GE(profiles.ObjectCount(), 2);
            ExpectNear(*tube.Vertices().Objects(profiles.Objects(0)->Centre()), centreline.Straights.front().first);
            ExpectNear(*tube.Vertices().Objects(profiles.Objects(profiles.ObjectCount() - 1)->Centre()),
                       centreline.Straights.back().second);
            for (int p = 0; p < profiles.ObjectCount(); ++p) {
                const TqzvglProfilePointer &profile = *profiles.Objects(p);
                const V centre = *tube.Vertices().Objects(profile.Centre());
                EXPECT_LT(centre.DistanceTo(centreline.Nearest(centre)), 1e-9) << p;
                for (int k = 0; k < profile.Ring().ObjectCount(); ++k) {
                    const TqzvglSurfPoint &point = *profile.Ring().Objects(k);
                    const V v = *tube.Vertices().Objects(point.VertexIndex());
                    const V nearest = centreline.Nearest(v);
                    ASSERT_NEAR(v.DistanceTo(nearest), diameter / 2, 1e-9) << "profile " << p << " point " << k;
                    ASSERT_NEAR(v.DistanceTo(centre), diameter / 2, 1e-9);
                    if (c.mode > 2)
                        continue;
                    const V normal = *tube.VertexNormals().Objects(point.NormalIndex());
                    EXPECT_NEAR(normal.Length(), 1, 1e-12);
                    EXPECT_GT(normal.Dot(Unit(v - nearest)), 0.9) << "profile " << p << " point " << k;
                }
            }
        }
    }
}

TEST(Profiles, TangentRecordsHoldTheArcCentres)
{
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), kThreeBends, 10);
    tube.ShapeData().SetDiameter(6);
    SetMode(tube, 1, 12, 5);
    Build(tube);
    const struct {
        V t1, centre, t2;
    } bends[] = {
        {{90, 0, 0}, {90, 10, 0}, {100, 10, 0}},
        {{100, 90, 0}, {100, 90, 10}, {100, 100, 10}},
        {{100, 100, 90}, {108, 106, 90}, {108, 106, 100}},
    };
    ASSERT_EQ(tube.TangentPointers().ObjectCount(), 3);
    for (int b = 1; b <= 3; ++b) {
        const auto &expected = bends[b - 1];
        const TqzvglTangentPointer *record = tube.TangentPointers().Objects(b - 1);
        EXPECT_EQ(record->BendNumber(), b);
        ExpectNear(*tube.Vertices().Objects(record->FirstTangent()), expected.t1);
        ExpectNear(*tube.Vertices().Objects(record->Corner()), expected.centre);
        ExpectNear(*tube.Vertices().Objects(record->SecondTangent()), expected.t2);
        ExpectNear(*tube.Vertices().Objects(tube.ArcEntities().Objects(b - 1)->Centre()), expected.centre);
        const int t1 = tube.ProfilePointers().FindProfile(110, b, 20, 0);
        const int t2 = tube.ProfilePointers().FindProfile(110, b, 50, 0);
        ExpectNear(*tube.Vertices().Objects(tube.ProfilePointers().ProfileCentre(t1)), expected.t1);
        ExpectNear(*tube.Vertices().Objects(tube.ProfilePointers().ProfileCentre(t2)), expected.t2);
        EXPECT_EQ(tube.ProfilePointers().Objects(t1)->SegmentNumber(), b);
        EXPECT_EQ(tube.ProfilePointers().Objects(t2)->SegmentNumber(), b + 1);
        EXPECT_EQ(tube.ProfilePointers().Objects(t2 - 1)->SegmentNumber(), -1);
    }
}

TEST(Profiles, TangentRecordAngle)
{
    // Bends already in their own frame (in along +X, turning towards +Y): the radius corner is the
    // arc centre and the angle to the second tangent point is the bend angle - 90.
    const double t45 = 10 * std::tan(22.5 * kDegToRad);
    const struct {
        std::vector<V> rows;
        V corner;
        double angle;
    } cases[] = {
        {kOneBend, {90, 10, 0}, 0},
        {{{0, 0, 0}, {100, 0, 0}, {200, 100, 0}}, {100 - t45, 10, 0}, -45},
        {{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {100 - 10 * std::tan(67.5 * kDegToRad), 10, 0}, 45},
    };
    for (const auto &c : cases) {
        TqzvglTubeData tube;
        TqzvglVectorEngine engine;
        SetRows(tube.ShapeData(), c.rows, 10);
        BuildCentreline(tube, engine);
        EXPECT_EQ(TangentRecordAngle(tube, 1), -1); // no record yet
        const int corner = AddTangentRecord(tube, 1);
        ExpectNear(*tube.Vertices().Objects(corner), c.corner);
        EXPECT_NEAR(TangentRecordAngle(tube, 1), c.angle, 1e-9);
        EXPECT_EQ(TangentRecordAngle(tube, 2), -1);
    }
}

TEST(Profiles, SectionShapeAndRoll)
{
    // A straight along +X, so the rings stand in the Y-Z plane as made: the circle starts on +Z and
    // turns towards +Y; the roll turns it in the Y-Z plane; a square's corners lie 45 degrees on, so
    // its side is the tube's diameter.
    const double r = 5;
    const struct {
        bool square;
        double roll;
        int points;
        V first, second;
    } cases[] = {
        {false, 0, 12, {0, 0, r}, {0, r * std::sin(30 * kDegToRad), r * std::cos(30 * kDegToRad)}},
        {false, 90, 12, {0, r, 0}, {0, r * std::cos(30 * kDegToRad), -r * std::sin(30 * kDegToRad)}},
        {true, 0, 4, {0, r, r}, {0, r, -r}},
        {true, 45, 4, {0, r * std::sqrt(2.0), 0}, {0, 0, -r * std::sqrt(2.0)}},
    };
    for (const auto &c : cases) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), {{0, 0, 0}, {100, 0, 0}}, 10);
        tube.ShapeData().SetDiameter(2 * r);
        tube.SetSquareSection(c.square);
        tube.SetSectionAngle(c.roll);
        SetMode(tube, 1, 12, 5);
        Build(tube);
        EXPECT_DOUBLE_EQ(SectionDiameter(tube, 2 * r), c.square ? 2 * r * std::sqrt(2.0) : 2 * r);
        ASSERT_EQ(tube.ProfilePointers().ObjectCount(), 2);
        EXPECT_EQ(tube.FacePointers().ObjectCount(), 2 * c.points);
        for (const int p : {0, 1}) {
            const TqzvglProfilePointer &profile = *tube.ProfilePointers().Objects(p);
            const V shift(p == 0 ? 0 : 100, 0, 0);
            ASSERT_EQ(profile.Ring().ObjectCount(), c.points);
            ExpectNear(*tube.Vertices().Objects(profile.Ring().Objects(0)->VertexIndex()), c.first + shift);
            ExpectNear(*tube.Vertices().Objects(profile.Ring().Objects(1)->VertexIndex()), c.second + shift);
            ExpectNear(*tube.Vertices().Objects(profile.AxisPoint()), V(1, 0, 0) + shift);
        }
    }
}

TEST(Profiles, OutsideDiameterRings)
{
    // One node 50 along a straight from its first row, diameter 30 on a tube of 20: one more ring
    // and band. From that ring on every ring has the new diameter; on the first straight the
    // start ring takes it as well.
    const struct {
        bool enabled;
        int straight;
        int odRings;
        int od;        // index of the new ring
        V centre;      // and its centre
        int firstBand; // marker of the straight's first band
    } cases[] = {
        {true, 2, 1, 20, {100, 50, 0}, 1},
        {true, 1, 1, 1, {50, 0, 0}, 0},
        {false, 2, 0, -1, {}, 0},
        {true, 7, 0, -1, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "straight " << c.straight << " enabled " << c.enabled);
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kOneBend, 10);
        tube.ShapeData().SetDiameter(20);
        SetMode(tube, 1, 12, 5);
        tube.SetODModsEnabled(c.enabled);
        TqzvglODModNodeList &nodes = *tube.ODMods().Objects(tube.ODMods().Add());
        nodes.SetNumber(c.straight);
        nodes.Objects(nodes.Add())->SetValues(50, 30, 0);
        tube.ODMods().Add(); // a list without nodes makes no ring
        Build(tube);

        const TqzvglProfilePointerList &profiles = tube.ProfilePointers();
        ASSERT_EQ(profiles.ObjectCount(), 21 + c.odRings);
        EXPECT_EQ(tube.FacePointers().ObjectCount(), 24 * (20 + c.odRings));
        EXPECT_EQ(tube.IndexMarkers(2).ObjectCount(), 2 + c.odRings);
        EXPECT_EQ(profiles.FindProfile(110, c.straight, 150, 0), c.od);
        for (int p = 0; p < profiles.ObjectCount(); ++p) {
            const TqzvglProfilePointer &profile = *profiles.Objects(p);
            const bool widened = c.od >= 0 && (p >= c.od || c.straight == 1);
            EXPECT_EQ(profile.Diameter(), widened ? 30 : 20) << p;
            const V centre = *tube.Vertices().Objects(profile.Centre());
            for (int k = 0; k < profile.Ring().ObjectCount(); ++k)
                ASSERT_NEAR(tube.Vertices().Objects(profile.Ring().Objects(k)->VertexIndex())->DistanceTo(centre),
                            profile.Diameter() / 2, 1e-9)
                    << p;
        }
        ExpectNear(*tube.Vertices().Objects(profiles.Objects(0)->Centre()), {0, 0, 0});
        if (c.od < 0)
            continue;
        const TqzvglProfilePointer &ring = *profiles.Objects(c.od);
        EXPECT_EQ(ring.Kind(), 150);
        EXPECT_EQ(ring.SegmentNumber(), c.straight);
        EXPECT_DOUBLE_EQ(ring.Scale(), 1.5);
        ExpectNear(*tube.Vertices().Objects(ring.Centre()), c.centre);
        // The two bands of the straight: the ring before to the new ring, the new ring to the next.
        int first = -1, last = -1;
        tube.IndexMarkers(2).MarkerRange(c.firstBand, first, last);
        EXPECT_EQ(tube.FacePointers().Objects(first)->CornerProfile(0), c.od - 1);
        EXPECT_EQ(tube.FacePointers().Objects(last)->CornerProfile(2), c.od);
        tube.IndexMarkers(2).MarkerRange(c.firstBand + 1, first, last);
        EXPECT_EQ(tube.FacePointers().Objects(first)->CornerProfile(0), c.od);
        EXPECT_EQ(tube.FacePointers().Objects(last)->CornerProfile(2), c.od + 1);
    }
}

TEST(Profiles, ProfileOperations)
{
    TqzvglTubeData tube;
    tube.ShapeData().SetDiameter(2);
    SetMode(tube, 1, 4, 5);
    const int a = CreateProfile(tube, 110, 3, 150, 2);
    ExpectNear(*tube.Vertices().Objects(tube.ProfilePointers().Objects(a)->UpPoint()), {0, 0, 1});
    EXPECT_EQ(CopyProfile(tube, 5, 0, 20, 1, 110), -1);

    // Scaling is about the origin and from the current scale; a copy keeps scale and diameter.
    ScaleProfile(tube, a, 3);
    TranslateProfile(tube, a, 10, 0, 0);
    tube.ProfilePointers().Objects(a)->SetDiameter(6);
    const int b = CopyProfile(tube, a, 7, 42, 4, 110);
    const TqzvglProfilePointer &copy = *tube.ProfilePointers().Objects(b);
    EXPECT_EQ(copy.Scale(), 3);
    EXPECT_EQ(copy.Diameter(), 6);
    EXPECT_EQ(copy.Sequence(), 7);
    ExpectNear(*tube.Vertices().Objects(copy.Ring().Objects(0)->VertexIndex()), {10, 0, 3});
    ScaleProfile(tube, b, 1);
    ExpectNear(*tube.Vertices().Objects(copy.Ring().Objects(0)->VertexIndex()), {10.0 / 3, 0, 1});
    ScaleProfile(tube, b, 0);
    ScaleProfile(tube, b, 2); // no way back from nothing: stays collapsed
    EXPECT_EQ(copy.Scale(), 0);
    ExpectNear(*tube.Vertices().Objects(copy.Ring().Objects(0)->VertexIndex()), {0, 0, 0});

    // A copy turn turns the copy about its last ring point; a custom section is the profile's
    // points stood up in the Y-Z plane, at least 3 of them.
    tube.SetProfileCopyTurn(90);
    const int c = CopyProfile(tube, 0, 0, 20, 1, 110);
    ExpectNear(*tube.Vertices().Objects(tube.ProfilePointers().Objects(c)->Ring().Objects(3)->VertexIndex()),
               {10, -3, 0});
    ExpectNear(*tube.Vertices().Objects(tube.ProfilePointers().Objects(c)->Ring().Objects(0)->VertexIndex()),
               {7, 0, 0});
    tube.SetCustomProfile(true);
    tube.Profile().Vertices().Objects(tube.Profile().Vertices().Add())->SetXYZ(1, 0, 0);
    tube.Profile().Vertices().Objects(tube.Profile().Vertices().Add())->SetXYZ(0, 2, 0);
    const TqzvglProfilePointer &custom = *tube.ProfilePointers().Objects(CreateProfile(tube, 110, 0, 10, 1));
    ASSERT_EQ(custom.Ring().ObjectCount(), 3);
    EXPECT_EQ(custom.AxisPoint(), -1);
    ExpectNear(*tube.Vertices().Objects(custom.Ring().Objects(0)->VertexIndex()), {0, 0, 1});
    ExpectNear(*tube.Vertices().Objects(custom.Ring().Objects(1)->VertexIndex()), {0, 2, 0});
    ExpectNear(*tube.Vertices().Objects(custom.Ring().Objects(2)->VertexIndex()), {0, 0, 0});
}

TEST(Profiles, DegenerateRowsStayFinite)
{
    const struct {
        std::vector<V> rows;
        double radius, diameter;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 0}, {100, 0, 0}}, 10, 8},                  // repeated first point
        {{{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 50, 20}}, 10, 8}, // repeated corner
        {{{0, 0, 0}, {100, 0, 0}, {0, 0, 0}}, 10, 8},                  // bent right back
        {{{0, 0, 0}, {100, 0, 0}, {30, 0, 0}, {30, 40, 0}}, 10, 8},    // right back, then on
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 0, 8},               // no radius
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 50}, {0, 10, 50}}, 300, 8},  // radius beyond the straights
        {{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 10, 8},                 // collinear
        {{{5, 5, 5}, {5, 5, 5}}, 10, 8},                               // two equal points
        {{{0, 0, 0}, {0, 0, 100}}, 10, 8},                             // two points, straight up
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 10, 0},              // no diameter
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0, 8},                     // nothing at all
    };
    for (const auto &c : cases) {
        for (int mode = 0; mode <= 4; ++mode) {
            for (const int setting : {0, -3, 12}) {
                SCOPED_TRACE(::testing::Message() << "rows " << c.rows.size() << " radius " << c.radius << " mode "
                                                  << mode << " setting " << setting);
                TqzvglTubeData tube;
                SetRows(tube.ShapeData(), c.rows, c.radius);
                tube.ShapeData().SetDiameter(c.diameter);
                SetMode(tube, mode, setting, setting);
                tube.SetSquareSection(setting < 0);
                Build(tube);

                const int profiles = tube.ProfilePointers().ObjectCount();
                ASSERT_GE(profiles, 2);
                const int n = tube.ProfilePointers().Objects(0)->Ring().ObjectCount();
                EXPECT_EQ(n, setting < 0 ? 4 : setting > 0 ? setting : mode <= 2 ? 8 : 15);
                EXPECT_EQ(tube.FacePointers().ObjectCount(), mode <= 2 ? 2 * n * (profiles - 1) : 0);
                EXPECT_EQ(tube.VertexNormals().ObjectCount(), mode <= 2 ? n * profiles : 0);
                for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
                    ASSERT_TRUE(tube.Vertices().Objects(i)->IsFinite()) << i;
                for (TqzvglVertexObjectList *normals : {&tube.FaceNormals(), &tube.VertexNormals()}) {
                    for (int i = 0; i < normals->ObjectCount(); ++i) {
                        const V &normal = *normals->Objects(i);
                        ASSERT_TRUE(normal.IsFinite()) << i;
                        if (c.diameter == 0) {
                            EXPECT_TRUE(normal.IsZero());
                        } else if (!normal.IsZero()) {
                            EXPECT_NEAR(normal.Length(), 1, 1e-9);
                        }
                    }
                }
            }
        }
    }
}

TEST(Profiles, NothingWithoutRowsOrCentreline)
{
    TqzvglTubeData tube;
    TqzvglVectorEngine engine;
    SetRows(tube.ShapeData(), {{0, 0, 0}}, 10);
    BuildCentreline(tube, engine);
    BuildProfiles(tube, engine);
    BuildFaces(tube);
    ComputeVertexNormals(tube);
    EXPECT_EQ(tube.ProfilePointers().ObjectCount(), 0);
    SetRows(tube.ShapeData(), kOneBend, 10);
    BuildProfiles(tube, engine); // rows but no centreline
    BuildFaces(tube);
    EXPECT_EQ(tube.ProfilePointers().ObjectCount(), 0);
    EXPECT_EQ(tube.FacePointers().ObjectCount(), 0);
}

} // namespace
} // namespace lumetra
