/*
 * Points are written through the setters, and each write can raise PointCount. CalculateBends then
 * fills the result arrays in seven steps, in order, because each step reads what earlier steps
 * stored: tangents need the bend angles, feeds need the lengths and tangents, arcs need the
 * angles, and the developed length needs the feeds and arcs. Every value is rounded to single
 * precision when stored, so later steps work from the rounded values.
 */
#include "lumetra/tube/fenwrightengine.h"

#include <cmath>

namespace lumetra {

namespace {

float ToSingle(double v) { return static_cast<float>(v); }

// An angle of a frame step outside -180..180 (the 181 of a zero vector) turns by 0.
double FrameAngle(double a) { return (a < -180 || a > 180) ? 0 : a; }

} // namespace

double DeflectionAngle(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2, const TqzvglVertexObject &p3)
{
    // CornerAngle gives no value for a degenerate corner, and then kNoDeflection is used.
    return CornerAngle(p1, p2, p3).value_or(kNoDeflection);
}

double DirectionAngle(double x1, double y1, double x2, double y2)
{
    return PlaneDirection(x1, y1, x2, y2).value_or(kNoDirection);
}

double RotationBetweenBends(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                            const TqzvglVertexObject &p3, const TqzvglVertexObject &p4)
{
    // Taking the vectors relative to P2 makes each rotation about the origin turn them about P2.
    TqzvglVertexObject a1 = p1 - p2;
    TqzvglVertexObject a3 = p3 - p2;
    TqzvglVertexObject a4 = p4 - p2;
    auto turn = [&](const TqzvglRotationTerms &t) {
        a1 = t.Apply(a1);
        a3 = t.Apply(a3);
        a4 = t.Apply(a4);
    };
    // P3 onto the X-Y plane, then onto +X; then P4 into the X-Z plane towards +Z.
    turn(TqzvglRotationTerms::XZ(FrameAngle(DirectionAngle(0, 0, a3.X(), -a3.Z()))));
    turn(TqzvglRotationTerms::XY(FrameAngle(DirectionAngle(0, 0, a3.X(), a3.Y()))));
    // After the first two turns, a3 lies on +X. Its Y and Z are then near zero, so this angle
    // depends almost wholly on a4.
    turn(TqzvglRotationTerms::ZY(FrameAngle(DirectionAngle(a4.Y(), a4.Z(), a3.Y(), a3.Z())) + 90));

    // Example: if a1 ends up along +Y with Z = 0, then d is 90 and the result is 0. If a1.Z < 0
    // and d is -90, d becomes 270 and the result is |(180 - 270) - 90| = 180.
    double d = DirectionAngle(0, 0, a1.Z(), a1.Y());
    if (a1.Z() >= 0)
        return -std::fabs(d - 90);
    if (d < 0)
        d += 360;
    return std::fabs((180 - d) - 90);
}

void TFenwrightEngine::ClearPoints()
{
    // F_PointCount is kept; call SetPointCount to reset it.
    F_X.fill(0);
    F_Y.fill(0);
    F_Z.fill(0);
    F_R.fill(0);
}

void TFenwrightEngine::ClearResults()
{
    // F_DevelopedLength is not touched here; CalculateBends sets it afresh.
    F_L.fill(0);
    F_A.fill(0);
    F_T.fill(0);
    F_F.fill(0);
    F_Rot.fill(0);
    F_Arc.fill(0);
}

void TFenwrightEngine::SetPointCount(int n)
{
    F_PointCount = n < 0 ? 0 : (n > kMaxPoints ? kMaxPoints : n);
}

void TFenwrightEngine::Write(TArray<kMaxPoints> &a, int index, double value)
{
    // Index 0 is refused, since element 0 of every array is unused.
    if (index < 1 || index > kMaxPoints)
        return;
    if (F_PointCount < index)
        F_PointCount = index;
    a[static_cast<size_t>(index)] = ToSingle(value);
}

void TFenwrightEngine::SetX(int index, double value) { Write(F_X, index, value); }
void TFenwrightEngine::SetY(int index, double value) { Write(F_Y, index, value); }
void TFenwrightEngine::SetZ(int index, double value) { Write(F_Z, index, value); }
void TFenwrightEngine::SetR(int index, double value) { Write(F_R, index, value); }

// There is no range check here; callers pass only 1..PointCount.
TqzvglVertexObject TFenwrightEngine::Point(int k) const
{
    const auto i = static_cast<size_t>(k);
    return {F_X[i], F_Y[i], F_Z[i]};
}

void TFenwrightEngine::CalculateBends()
{
    // Bend b turns at point b + 1, so its radius is F_R[b + 1].
    const int n = F_PointCount;
    auto at = [](int k) { return static_cast<size_t>(k); };

    // 1. Segment lengths.
    for (int s = 1; s <= n - 1; ++s)
        F_L[at(s)] = ToSingle(Point(s).DistanceTo(Point(s + 1)));
    // 2. Bend angles.
    for (int b = 1; b <= n - 2; ++b)
        F_A[at(b)] = ToSingle(DeflectionAngle(Point(b), Point(b + 1), Point(b + 2)));
    // 3. Tangent offsets.
    for (int b = 1; b <= n - 2; ++b)
        F_T[at(b)] = ToSingle(TangentLength(F_R[at(b + 1)], F_A[at(b)]));
    // 4. Feeds between tangent points.
    if (n == 2) {
        F_F[1] = F_L[1];
    } else if (n >= 3) {
        // Example: with three points, L1 = 100, L2 = 80 and T1 = 10, the feeds are F1 = 90 and F2
        // = 70.
        F_F[1] = ToSingle(double(F_L[1]) - F_T[1]);
        for (int s = 2; s <= n - 2; ++s)
            F_F[at(s)] = ToSingle(double(F_L[at(s)]) - F_T[at(s - 1)] - F_T[at(s)]);
        F_F[at(n - 1)] = ToSingle(double(F_L[at(n - 1)]) - F_T[at(n - 2)]);
    }
    // 5. Rotations between bend planes.
    for (int b = 1; b <= n - 3; ++b)
        F_Rot[at(b)] = ToSingle(RotationBetweenBends(Point(b), Point(b + 1), Point(b + 2), Point(b + 3)));
    // 6. Arc lengths.
    for (int b = 1; b <= n - 2; ++b)
        F_Arc[at(b)] = ToSingle(ArcLengthFromAngle(F_A[at(b)], F_R[at(b + 1)]));
    // 7. Developed length.
    F_DevelopedLength = 0;
    // With fewer than two points the developed length stays 0. With three points it is F1 + Arc1 +
    // F2.
    if (n >= 2) {
        for (int b = 1; b <= n - 2; ++b)
            F_DevelopedLength += double(F_F[at(b)]) + double(F_Arc[at(b)]);
        F_DevelopedLength += F_F[at(n - 1)];
    }
}

} // namespace lumetra
