// Moves of the tube's definition: turning and shifting about a pivot, making each bend of a 3D
// tube true (where it ends up, when it is turned over, the extra orientations), making a bender
// row true, and the flat layout of the rotation view.
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubemoves.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumetra
{
namespace
{

using testing::ExpectNear;
using testing::SetRows;

using V = TqzvglVertexObject;

// A tube bent in and out of plane.
const std::vector<V> kTube3D{{0, 0, 0}, {100, 0, 0}, {100, 80, 30}, {40, 120, 90}, {40, 200, 90}, {120, 220, 40}};

V Row(const TqzvglTubeData &tube, int i)
{
    const TqzvglXYZDataRow *row = tube.ShapeData().XYZRows().Objects(i);
    return {row->X(), row->Y(), row->Z()};
}

double Dist(const V &a, const V &b)
{
    return std::sqrt((b - a).Dot(b - a));
}

// The deflection at b, by the cosine of the two directions.
double Deflection(const V &a, const V &b, const V &c)
{
    const V u = b - a, w = c - b;
    return std::acos(u.Dot(w) / (Dist(a, b) * Dist(b, c))) / kDegToRad;
}

void ExpectNearTol(const V &a, const V &b, double tol)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

// Every distance between two rows is kept by a rigid turn.
void ExpectSameShape(const TqzvglTubeData &tube, const std::vector<V> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NEAR(Dist(Row(tube, static_cast<int>(i)), Row(tube, static_cast<int>(j))), Dist(rows[i], rows[j]),
                        1e-9);
}

TEST(TubeMoves, RotateAndTranslateAboutAPivotRow)
{
    const struct {
        double a1, a2, a3;
        V row0, row2;
    } cases[] = {
        {0, 90, 0, {100, 100, 0}, {180, 0, 30}},  // X-Y: (x, y) -> (y, -x) about row 1
        {90, 0, 0, {100, 0, -100}, {70, 80, 0}},  // X-Z: (x, z) -> (-z, x)
        {0, 0, 90, {0, 0, 0}, {100, 30, -80}},    // Z-Y: (y, z) -> (z, -y)
        {0, 0, 0, {0, 0, 0}, {100, 80, 30}},      // nothing moves
        {360, -720, 0, {0, 0, 0}, {100, 80, 30}}, // whole turns
    };
    for (const auto &c : cases) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kTube3D, 10);
        tube.DatumPoint() = Row(tube, 0);
        tube.SetPointMadeTrue(true);
        const V pivot = Row(tube, 1);
        RotateTube(tube, c.a1, c.a2, c.a3, pivot.X(), pivot.Y(), pivot.Z());
        ExpectNearTol(Row(tube, 0), c.row0, 1e-9);
        ExpectNearTol(Row(tube, 1), pivot, 1e-9);
        ExpectNearTol(Row(tube, 2), c.row2, 1e-9);
        ExpectNearTol(tube.DatumPoint(), c.row0, 1e-9); // moves with the tube
        EXPECT_FALSE(tube.PointMadeTrue());             // also for a turn by nothing
        ExpectSameShape(tube, kTube3D);
    }
    // The axis triad turns about the origin with the tube.
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), kTube3D, 10);
    RotateTube(tube, 0, 90, 0, 0, 0, 0);
    ExpectNearTol(tube.AxisX(), V(0, -1, 0), 1e-12);
    ExpectNearTol(tube.AxisY(), V(1, 0, 0), 1e-12);
    ExpectNearTol(tube.AxisZ(), V(0, 0, 1), 1e-12);

    tube.SetPointMadeTrue(true);
    TranslateTube(tube, 1, 2, 3);
    ExpectNear(tube.AxisOrigin(), V(1, 2, 3));
    ExpectNearTol(tube.AxisX(), V(1, 1, 3), 1e-12);
    EXPECT_TRUE(tube.PointMadeTrue());
    ExpectNearTol(Row(tube, 1), V(1, -98, 3), 1e-9);
}

TEST(TubeMoves, MakeEachBendTrue)
{
    // Bend a of the 3D tube: whether the automatic mode turns it over, worked out from the side of
    // the bend plane the rows before it (bend 1: the rows after it) lie on.
    const struct {
        int bend;
        bool autoTurnsOver;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
    for (const auto &c : cases) {
        const V before = kTube3D[static_cast<size_t>(c.bend - 1)];
        const V corner = kTube3D[static_cast<size_t>(c.bend)];
        const V after = kTube3D[static_cast<size_t>(c.bend + 1)];
        const double in = Dist(before, corner), out = Dist(corner, after);
        const double angle = Deflection(before, corner, after) * kDegToRad;
        for (const int mode : {0, 1, 2}) {
            TqzvglTubeData tube;
            SetRows(tube.ShapeData(), kTube3D, 10);
            MakeBendTrue(tube, c.bend, mode);
            const bool over = mode == 2 || (mode == 0 && c.autoTurnsOver);
            // The corner stays; the straight into it runs along +X; the bend turns towards +Y
            // (towards -Y once turned over), all in the plane of the corner's Z.
            ExpectNearTol(Row(tube, c.bend), corner, 1e-9);
            ExpectNearTol(Row(tube, c.bend - 1), corner - V(in, 0, 0), 1e-9);
            ExpectNearTol(Row(tube, c.bend + 1),
                          corner + V(out * std::cos(angle), (over ? -1 : 1) * out * std::sin(angle), 0), 1e-9);
            ExpectSameShape(tube, kTube3D);
            EXPECT_EQ(tube.PointMadeTrue(), c.bend == 1); // the active point is 1
            if (mode == 0) {
                // After the automatic turn-over the rows before lie above (bend 1: after it).
                if (c.bend >= 2)
                    EXPECT_GT(Row(tube, c.bend - 2).Z(), Row(tube, c.bend - 1).Z()) << c.bend;
                else
                    EXPECT_GT(Row(tube, 3).Z(), Row(tube, 2).Z());
            }
        }
    }
}

TEST(TubeMoves, MakeBendTrueLeavesRowsWithoutABendAlone)
{
    for (const int bend : {0, -1, 5, 6}) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kTube3D, 10);
        tube.SetPointMadeTrue(true);
        MakeBendTrue(tube, bend, 2);
        for (int i = 0; i < 6; ++i)
            ExpectNear(Row(tube, i), kTube3D[static_cast<size_t>(i)]);
        EXPECT_TRUE(tube.PointMadeTrue());
    }
    // Three rows, one bend; automatic mode has no row to look at and leaves it unturned.
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), {{0, 0, 0}, {0, 0, 100}, {0, 100, 100}}, 10);
    MakeBendTrue(tube, 1, 0);
    ExpectNearTol(Row(tube, 0), V(-100, 0, 100), 1e-9);
    ExpectNearTol(Row(tube, 2), V(0, 100, 100), 1e-9);
}

TEST(TubeMoves, TrueOrientationTurnsFurtherAboutTheCorner)
{
    // Relative to the corner: 1 (0, 0, 180), 2 (180, 0, 0), 3 (0, 90, 0), 4 (0, 180, 0), 5 (0, 270, 0).
    const struct {
        int orientation;
        int sx, sy, sz;
        bool swapXY;
    } cases[] = {{0, 1, 1, 1, false},   {1, 1, -1, -1, false}, {2, -1, 1, -1, false}, {3, 1, -1, 1, true},
                 {4, -1, -1, 1, false}, {5, -1, 1, 1, true},   {9, 1, 1, 1, false}};
    TqzvglTubeData plain;
    SetRows(plain.ShapeData(), kTube3D, 10);
    MakeBendTrue(plain, 2, 1);
    const V q = kTube3D[2];
    for (const auto &c : cases) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kTube3D, 10);
        tube.SetTrueOrientation(static_cast<std::uint8_t>(c.orientation));
        MakeBendTrue(tube, 2, 1);
        for (int i = 0; i < 6; ++i) {
            const V r = Row(plain, i) - q;
            // (0, 90, 0): (x, y) -> (y, -x); (0, 270, 0): (x, y) -> (-y, x).
            const V expected =
                c.swapXY ? V(c.sx * r.Y(), c.sy * r.X(), r.Z()) : V(c.sx * r.X(), c.sy * r.Y(), c.sz * r.Z());
            ExpectNearTol(Row(tube, i), q + expected, 1e-9);
        }
    }
}

TEST(TubeMoves, MakeBenderRowTrue)
{
    for (const int row : {1, 2}) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kTube3D, 10);
        tube.ShapeData().FRBRows().SetObjectCount(4);
        tube.ShapeData().FRBRows().Objects(row)->SetRotation(35);
        MakeBenderRowTrue(tube, row);
        // The corner before the row stays; the straight after the bend heads along +X.
        ExpectNearTol(Row(tube, row - 1), kTube3D[static_cast<size_t>(row - 1)], 1e-9);
        const V a = Row(tube, row + 1), b = Row(tube, row + 2);
        EXPECT_NEAR(b.Y(), a.Y(), 1e-9);
        EXPECT_GT(b.X(), a.X());
        ExpectSameShape(tube, kTube3D);
        EXPECT_EQ(tube.BendMadeTrue(), row == 1); // the active bender row is 1
    }
    for (const int row : {0, 4}) {
        TqzvglTubeData tube;
        SetRows(tube.ShapeData(), kTube3D, 10);
        tube.ShapeData().FRBRows().SetObjectCount(4);
        MakeBenderRowTrue(tube, row);
        ExpectNear(Row(tube, 3), kTube3D[3]);
        EXPECT_FALSE(tube.BendMadeTrue());
    }
}

TEST(TubeMoves, RotationViewKeepsLengthsAndAnglesInOnePlane)
{
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), kTube3D, 10);
    tube.ShapeData().SetDiameter(12);
    tube.SetTubeIndex(4);
    BuildRotationView(tube);
    const double z = Row(tube, 0).Z();
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(Row(tube, i).Z(), z, 1e-9) << i;
    for (size_t i = 0; i + 1 < kTube3D.size(); ++i)
        EXPECT_NEAR(Dist(Row(tube, static_cast<int>(i)), Row(tube, static_cast<int>(i + 1))),
                    Dist(kTube3D[i], kTube3D[i + 1]), 1e-9);
    for (size_t i = 1; i + 1 < kTube3D.size(); ++i)
        EXPECT_NEAR(Deflection(Row(tube, static_cast<int>(i - 1)), Row(tube, static_cast<int>(i)),
                               Row(tube, static_cast<int>(i + 1))),
                    Deflection(kTube3D[i - 1], kTube3D[i], kTube3D[i + 1]), 1e-7);
    EXPECT_EQ(tube.ShapeData().Diameter(), 12);
    EXPECT_EQ(tube.TubeIndex(), 4);

    // Three rows: only bend 1 made true, never turned over.
    TqzvglTubeData three, expected;
    for (TqzvglTubeData *t : {&three, &expected})
        SetRows(t->ShapeData(), {kTube3D[0], kTube3D[1], kTube3D[2]}, 10);
    BuildRotationView(three);
    MakeBendTrue(expected, 1, 1);
    for (int i = 0; i < 3; ++i)
        ExpectNear(Row(three, i), Row(expected, i));
}

TEST(TubeMoves, RotationViewTurnsBackBeforeTheHeadingReachesHalfATurn)
{
    // A flat zigzag of right angles all turning left: the fourth straight would head at 180
    // degrees, so its bend turns the other way.
    TqzvglTubeData tube;
    SetRows(tube.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 200, 0}}, 10);
    BuildRotationView(tube);
    ExpectNearTol(Row(tube, 2), V(100, 100, 0), 1e-9);
    ExpectNearTol(Row(tube, 3), V(200, 100, 0), 1e-9); // heading 90 + 90 = 180: 90 - 90 = 0
    ExpectNearTol(Row(tube, 4), V(200, 200, 0), 1e-9); // heading 0 + 90 = 90
}

} // namespace
} // namespace lumetra
