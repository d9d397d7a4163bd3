/*
 * Implements the angle, rotation, vector and point routines declared in geometry.h. The angle
 * routines all go through CornerAngle, which returns no value when a corner has no answer;
 * AngleBetween and Angle2D turn that into kDegenerateAngle. Rotations are built from
 * TqzvglRotationTerms: the single-step sets are made by CosSin, and Combined merges them.
 * RotateAbout normalises its angles through TqzvglPivotTurn, so an all-zero turn returns the
 * vertex untouched. Each point-along-a-segment routine ends in PointAtDistance's weighted mean of
 * the two ends.
 */
#include "lumetra/engine/geometry.h"

#include <cmath>
#include <limits>

namespace lumetra {

// ---- Angles -----------------------------------------------------------------------------------

double NormalizeAngle(double angle)
{
    // Infinity and NaN both give NaN, so a bad angle never reaches fmod.
    if (!std::isfinite(angle))
        return std::numeric_limits<double>::quiet_NaN();
    // fmod gives an angle within one turn back exactly as it is.
    if (!(std::fabs(angle) < 360.0))
        angle = std::fmod(angle, 360.0);
    // This also catches the negative zero that fmod gives for -360 or -720, so those return +0.
    if (angle == 0)
        return 0; // no negative zero
    // Only values just below +360 snap to 0; values just above -360 stay as they are. Examples:
    // 720 gives 0, -450 gives -90 and 359.999999995 gives 0.
    if (std::fabs(angle - 360.0) < 1e-8)
        return 0;
    return angle;
}

std::optional<double> CornerAngle(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                                  const TqzvglVertexObject &p3)
{
    // The product of the two segment lengths is zero whenever either segment has no length, and
    // then there is no direction to measure.
    const double m = p1.DistanceTo(p2) * p2.DistanceTo(p3);
    if (m == 0)
        return std::nullopt;
    // c is the cosine between the incoming and the outgoing direction.
    const double c = (p2 - p1).Dot(p3 - p2) / m;
    if (std::isnan(c))
        return std::nullopt;
    // Rounding can push c past plus or minus 1, so those cases are clamped to 180 and 0 before the
    // square root.
    if (c <= -1)
        return 180.0;
    if (c >= 1)
        return 0.0;
    const double s = std::sqrt(1 - c * c);
    // This guards the division below.
    if (s == 0)
        return std::nullopt;
    // atan(c/s) is 90 degrees minus the corner angle, so this line recovers the angle. Example: c
    // = -0.5 gives s = 0.866 and atan(-0.577) = -30, so the result is 120. A right angle (c = 0)
    // gives 90.
    return std::fabs(90 - std::atan(c / s) / kDegToRad);
}

std::optional<double> PlaneDirection(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // The corner at the origin runs from -(dx, dy) into +X, which gives 180 minus the direction of
    // (dx, dy). The length 25 only has to be nonzero.
    const std::optional<double> e = CornerAngle({dx, dy, 0}, {0, 0, 0}, {25, 0, 0});
    if (!e)
        return std::nullopt;
    // Example: (0,0) to (1,-1) gives a corner of 135 and a direction of 180 - 135 = 45; dy < 0
    // makes it -45.
    return dy >= 0 ? 180 - *e : -(180 - *e);
}

double AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                    double z3)
{
    return CornerAngle({x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}).value_or(kDegenerateAngle);
}

double Angle2D(double x1, double y1, double x2, double y2)
{
    return PlaneDirection(x1, y1, x2, y2).value_or(kDegenerateAngle);
}

double TangentLength(double radius, double angle)
{
    // tan(90 degrees) has no finite value, so exactly 180 returns -1. Example: radius 10 at 90
    // degrees gives 10 * tan 45, about 10.
    if (angle == 180)
        return -1;
    return radius * std::tan(angle / 2 * kDegToRad);
}

double ArcLengthFromAngle(double angle, double radius)
{
    // Example: 90 degrees at radius 10 gives about 15.708. ArcAngle below is the inverse.
    return angle * kDegToRad * radius;
}

double ArcAngle(double radius, double length)
{
    return length / (radius * kDegToRad);
}

bool IsPerpendicular(double x1, double y1, double z1, double x2, double y2, double z2)
{
    // Angle2D is +90 or -90 for a segment along +Z or -Z, so the absolute value covers both. A
    // zero-length segment gives -361 and returns false.
    auto nearQuarter = [](double a) { return std::fabs(a) >= 89.9 && std::fabs(a) <= 90.1; };
    return nearQuarter(Angle2D(x1, z1, x2, z2)) && nearQuarter(Angle2D(y1, z1, y2, z2));
}

double QuarterTurnSign(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2, const TqzvglVertexObject &p3)
{
    // When the two distances are equal, the result is 90.
    return p1.DistanceTo(p2) > p1.DistanceTo(p3) ? -90 : 90;
}

// ---- Rotations --------------------------------------------------------------------------------

namespace {

// Cosine and sine of an angle in degrees. A turn by nothing, the most common step of a turn, is
// answered without the library: exactly what it answers, 1 and the signed zero.
void CosSin(double degrees, double &c, double &s)
{
    const double radians = degrees * kDegToRad;
    // The zero branch hands back radians itself as the sine, which keeps the sign of a negative
    // zero.
    if (radians == 0) {
        c = 1;
        s = radians;
        return;
    }
    c = std::cos(radians);
    s = std::sin(radians);
}

} // namespace

TqzvglRotationTerms TqzvglRotationTerms::XZ(double angle)
{
    // Only one cosine/sine pair is set, and the other two steps keep their identity defaults. The
    // same holds for XY and ZY.
    TqzvglRotationTerms t;
    CosSin(angle, t.C1, t.S1);
    return t;
}

TqzvglRotationTerms TqzvglRotationTerms::XY(double angle)
{
    TqzvglRotationTerms t;
    CosSin(angle, t.C2, t.S2);
    return t;
}

TqzvglRotationTerms TqzvglRotationTerms::ZY(double angle)
{
    TqzvglRotationTerms t;
    CosSin(angle, t.C3, t.S3);
    return t;
}

TqzvglRotationTerms TqzvglRotationTerms::Combined(double a1, double a2, double a3)
{
    const TqzvglRotationTerms xz = XZ(a1), xy = XY(a2), zy = ZY(a3);
    // Each step's own pair is taken from the set that computed it.
    return {xz.C1, xy.C2, zy.C3, xz.S1, xy.S2, zy.S3};
}

std::array<TqzvglRotationTerms, 3> RotationTerms(double a, double b, double c)
{
    return {TqzvglRotationTerms::ZY(c), TqzvglRotationTerms::XY(b), TqzvglRotationTerms::XZ(a)};
}

void RotateByTerms(const TqzvglRotationTerms &t, double &x, double &y, double &z)
{
    const TqzvglVertexObject v = t.Apply({x, y, z});
    x = v.X();
    y = v.Y();
    z = v.Z();
}

void RotateByTerms(double c1, double c2, double c3, double s1, double s2, double s3, double &x, double &y, double &z)
{
    RotateByTerms(TqzvglRotationTerms{c1, c2, c3, s1, s2, s3}, x, y, z);
}

TqzvglPivotTurn::TqzvglPivotTurn(double a1, double a2, double a3)
{
    // Angles are normalised before the identity test. So 360, 0, -720 counts as no turn, and Apply
    // then returns v without subtracting and re-adding the pivot.
    a1 = NormalizeAngle(a1);
    a2 = NormalizeAngle(a2);
    a3 = NormalizeAngle(a3);
    F_Identity = a1 == 0 && a2 == 0 && a3 == 0;
    if (!F_Identity)
        F_Terms = TqzvglRotationTerms::Combined(a1, a2, a3);
}

TqzvglVertexObject RotateAbout(const TqzvglVertexObject &v, double a1, double a2, double a3,
                               const TqzvglVertexObject &pivot)
{
    // Each call repeats the normalising and the trigonometry. TqzvglPivotTurn can be held instead
    // to do that work once.
    return TqzvglPivotTurn(a1, a2, a3).Apply(v, pivot);
}

void RotateXYZ(double &x, double &y, double &z, double a1, double a2, double a3, double px, double py, double pz)
{
    const TqzvglVertexObject v = RotateAbout({x, y, z}, a1, a2, a3, {px, py, pz});
    x = v.X();
    y = v.Y();
    z = v.Z();
}

void VertexRotate(TqzvglVertexObject &v, double a1, double a2, double a3, double px, double py, double pz)
{
    v = RotateAbout(v, a1, a2, a3, {px, py, pz});
}

void RotateXY(double &x, double &y, double angle, double cx, double cy)
{
    angle = NormalizeAngle(angle);
    // A turn that normalises to 0 leaves x and y untouched. Any other turn moves the point to the
    // centre, turns it and moves it back.
    if (angle == 0)
        return;
    const TqzvglVertexObject v = TqzvglRotationTerms::XY(angle).Apply({x - cx, y - cy, 0});
    x = v.X() + cx;
    y = v.Y() + cy;
}

// ---- Vectors ----------------------------------------------------------------------------------

void CrossProduct(const TqzvglVertexObject &a, const TqzvglVertexObject &b, TqzvglVertexObject &c)
{
    c = a.Cross(b);
}

void PlaneNormal(TqzvglVertexObject &n, const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                 const TqzvglVertexObject &p3)
{
    // Collinear or coinciding points give a zero cross product, which geometry.h states Normalised
    // leaves as it is.
    n = (p1 - p2).Cross(p2 - p3).Normalised();
}

void VectorAdd(TqzvglVertexObject &v, const TqzvglVertexObject &w)
{
    v += w;
}

void VectorDivide(TqzvglVertexObject &v, double s)
{
    v /= s;
}

void VectorNormalize(TqzvglVertexObject &v)
{
    v = v.Normalised();
}

void NormalizeXYZ(double &x, double &y, double &z)
{
    const TqzvglVertexObject v = TqzvglVertexObject(x, y, z).Normalised();
    x = v.X();
    y = v.Y();
    z = v.Z();
}

// ---- Points -----------------------------------------------------------------------------------

void PolarPoint(TqzvglPoint2D &p, double cx, double cy, double radius, double angle)
{
    PolarXY(p.X, p.Y, cx, cy, radius, angle);
}

double DistanceXYZ(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return TqzvglVertexObject(x1, y1, z1).DistanceTo({x2, y2, z2});
}

double VertexDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2)
{
    // A null pointer on either side gives 0, not an error.
    if (!v1 || !v2)
        return 0;
    return v1->DistanceTo(*v2);
}

TqzvglVertexObject PointAtDistance(const TqzvglVertexObject &p0, const TqzvglVertexObject &p1, double d)
{
    // Example: p0 = (0,0,0), p1 = (10,0,0) and d = 4 give r = 6, sum = 10 and a result of
    // (10*4)/10 = 4. With d = -2, r = 12 and the result is -2; with d = 15, r = -5 and the result
    // is 15.
    if (d == 0)
        return p0;
    // The weights of the two ends: r = what is left of the segment after d.
    const double r = p0.DistanceTo(p1) - d;
    const double sum = d + r;
    // sum equals the segment length, so coinciding ends give p0 for any d.
    if (sum == 0)
        return p0;
    return (p0 * r + p1 * d) / sum;
}

void VertexAtDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d)
{
    if (!v1 || !v2 || !v3)
        return;
    *v3 = PointAtDistance(*v1, *v2, d);
}

void VertexAtDistance2D(TqzvglVertexObject *v1, TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d)
{
    // The Z values are cleared in the caller's own vertices, not in copies.
    if (v1)
        v1->SetZ(0);
    if (v2)
        v2->SetZ(0);
    VertexAtDistance(v1, v2, v3, d);
}

TqzvglVertexObject Midpoint(const TqzvglVertexObject &a, const TqzvglVertexObject &b)
{
    // PointAtDistance(a, b, a.DistanceTo(b) / 2), with the distance worked out once.
    const double length = a.DistanceTo(b);
    // Example: a = (0,0,0) and b = (4,2,0) give d = r = length/2, so (b*d)/(2d) = (2,1,0).
    const double d = length / 2;
    if (d == 0)
        return a;
    const double r = length - d;
    const double sum = d + r;
    if (sum == 0)
        return a;
    return (a * r + b * d) / sum;
}

void MidpointXYZ(double &x, double &y, double &z, double x1, double y1, double z1, double x2, double y2, double z2)
{
    const TqzvglVertexObject m = Midpoint({x1, y1, z1}, {x2, y2, z2});
    x = m.X();
    y = m.Y();
    z = m.Z();
}

void VertexMidpoint(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TqzvglVertexObject &m)
{
    m = Midpoint(v1, v2);
}

TqzvglVertexObject PointOnSegment(int mode, const TqzvglVertexObject &a, const TqzvglVertexObject &b,
                                  const TqzvglVertexObject &c, const TqzvglVertexObject &d, double distance)
{
    // m is worked out for every mode, though only modes 4 and above use it.
    const TqzvglVertexObject m = PointAtDistance(c, d, a.DistanceTo(b) / 2);
    switch (mode) {
    case 0: return PointAtDistance(a, b, distance);
    // A negative distance from b towards a lands beyond b. Example: a = (0,0,0), b = (10,0,0) and
    // distance 3 give (13,0,0).
    case 1: return PointAtDistance(b, a, -distance);
    case 2: return PointAtDistance(c, d, distance);
    case 3: return PointAtDistance(d, c, -distance);
    case 4: return PointAtDistance(m, b, distance);
    default: return m;
    }
}

void VertexTranslate(TqzvglVertexObject &v, double dx, double dy, double dz)
{
    v += {dx, dy, dz};
}

void OffsetXYZ(double &x, double &y, double &z, double dx, double dy, double dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void VertexScale(TqzvglVertexObject &v, double sx, double sy, double sz)
{
    // Each axis is scaled by its own factor.
    v = v.ScaledBy(sx, sy, sz);
}

} // namespace lumetra
