#include "lumetra/engine/geometry.h"

#include <cmath>
#include <limits>

namespace lumetra {

double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return std::numeric_limits<double>::quiet_NaN();
    angle = std::fmod(angle, 360.0);
    if (angle == 0)
        return 0; // no negative zero
    if (std::fabs(angle - 360.0) < 1e-8)
        return 0;
    return angle;
}

std::array<TqzvglRotationTerms, 3> RotationTerms(double a, double b, double c)
{
    std::array<TqzvglRotationTerms, 3> terms{};
    terms[0].C3 = std::cos(c * kDegToRad);
    terms[0].S3 = std::sin(c * kDegToRad);
    terms[1].C2 = std::cos(b * kDegToRad);
    terms[1].S2 = std::sin(b * kDegToRad);
    terms[2].C1 = std::cos(a * kDegToRad);
    terms[2].S1 = std::sin(a * kDegToRad);
    return terms;
}

void RotateByTerms(double c1, double c2, double c3, double s1, double s2, double s3, double &x, double &y, double &z)
{
    // X-Z plane
    const double x1 = c1 * x - s1 * z;
    const double z1 = s1 * x + c1 * z;
    // X-Y plane
    const double x2 = c2 * x1 + s2 * y;
    const double y2 = c2 * y - s2 * x1;
    // Z-Y plane
    const double z3 = c3 * z1 - s3 * y2;
    const double y3 = s3 * z1 + c3 * y2;
    x = x2;
    y = y3;
    z = z3;
}

double DistanceXYZ(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    const long double dz = static_cast<long double>(z2) - z1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

double AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                    double z3)
{
    const double d1 = DistanceXYZ(x1, y1, z1, x2, y2, z2);
    const double d2 = DistanceXYZ(x2, y2, z2, x3, y3, z3);
    const double m = d1 * d2;
    if (m == 0)
        return kDegenerateAngle;
    const double c = ((x2 - x1) * (x3 - x2) + (y2 - y1) * (y3 - y2) + (z2 - z1) * (z3 - z2)) / m;
    if (c > -1 && c < 1) {
        const double s = std::sqrt(1 - c * c);
        if (s == 0)
            return kDegenerateAngle;
        return std::fabs(90 - std::atan(c / s) * 180 / kPi);
    }
    return c <= -1 ? 180 : 0;
}

double Angle2D(double x1, double y1, double x2, double y2)
{
    const double e = AngleBetween(x2 - x1, y2 - y1, 0, 0, 0, 0, 25, 0, 0);
    if (e < -360)
        return e;
    return (y2 - y1 >= 0) ? 180 - e : -(180 - e);
}

double TangentLength(double radius, double angle)
{
    if (angle == 180)
        return -1;
    return radius * std::tan(angle / 2 * kDegToRad);
}

double ArcLengthFromAngle(double angle, double radius)
{
    return angle * kDegToRad * radius;
}

double ArcAngle(double radius, double length)
{
    return length / (radius * kDegToRad);
}

bool IsPerpendicular(double x1, double y1, double z1, double x2, double y2, double z2)
{
    auto nearQuarter = [](double a) { return std::fabs(a) >= 89.9 && std::fabs(a) <= 90.1; };
    return nearQuarter(Angle2D(x1, z1, x2, z2)) && nearQuarter(Angle2D(y1, z1, y2, z2));
}

double QuarterTurnSign(const TqzvglPoint3D &p1, const TqzvglPoint3D &p2, const TqzvglPoint3D &p3)
{
    return DistanceXYZ(p1.X, p1.Y, p1.Z, p2.X, p2.Y, p2.Z) > DistanceXYZ(p1.X, p1.Y, p1.Z, p3.X, p3.Y, p3.Z) ? -90
                                                                                                        : 90;
}

void CrossProduct(const TqzvglVertexObject &a, const TqzvglVertexObject &b, TqzvglVertexObject &c)
{
    const double x = a.Y() * b.Z() - a.Z() * b.Y();
    const double y = a.Z() * b.X() - a.X() * b.Z();
    const double z = a.X() * b.Y() - a.Y() * b.X();
    c.SetXYZ(x, y, z);
}

void PlaneNormal(TqzvglVertexObject &n, const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                 const TqzvglVertexObject &p3)
{
    TqzvglVertexObject a;
    a.SetXYZ(p1.X() - p2.X(), p1.Y() - p2.Y(), p1.Z() - p2.Z());
    TqzvglVertexObject b;
    b.SetXYZ(p2.X() - p3.X(), p2.Y() - p3.Y(), p2.Z() - p3.Z());
    CrossProduct(a, b, n);
    VectorNormalize(n);
}

void VectorAdd(TqzvglVertexObject &v, const TqzvglVertexObject &w)
{
    v.SetXYZ(v.X() + w.X(), v.Y() + w.Y(), v.Z() + w.Z());
}

void VectorDivide(TqzvglVertexObject &v, double s)
{
    v.SetXYZ(v.X() / s, v.Y() / s, v.Z() / s);
}

void NormalizeXYZ(double &x, double &y, double &z)
{
    const double length = DistanceXYZ(0, 0, 0, x, y, z);
    if (length > 0) {
        x /= length;
        y /= length;
        z /= length;
    }
}

void VectorNormalize(TqzvglVertexObject &v)
{
    double x = v.X(), y = v.Y(), z = v.Z();
    NormalizeXYZ(x, y, z);
    v.SetXYZ(x, y, z);
}

void PolarXY(double &x, double &y, double cx, double cy, double radius, double angle)
{
    x = cx + radius * std::cos(angle * kDegToRad);
    y = cy + radius * std::sin(angle * kDegToRad);
}

void PolarPoint(TqzvglPoint2D &p, double cx, double cy, double radius, double angle)
{
    PolarXY(p.X, p.Y, cx, cy, radius, angle);
}

void PolarVertex(TqzvglVertexObject &v, double cx, double cy, double radius, double angle)
{
    double x = 0, y = 0;
    PolarXY(x, y, cx, cy, radius, angle);
    v.SetXYZ(x, y, 0);
}

double VertexDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2)
{
    if (!v1 || !v2)
        return 0;
    return DistanceXYZ(v1->X(), v1->Y(), v1->Z(), v2->X(), v2->Y(), v2->Z());
}

void PointAtDistance(const std::array<TqzvglPoint3D, 2> &points, TqzvglPoint3D &p, double d)
{
    const TqzvglPoint3D p0 = points[0];
    const TqzvglPoint3D p1 = points[1];
    p = p0;
    if (d == 0)
        return;
    const double r = DistanceXYZ(p0.X, p0.Y, p0.Z, p1.X, p1.Y, p1.Z) - d;
    const double sum = d + r;
    if (sum == 0)
        return;
    p.X = (r * p0.X + d * p1.X) / sum;
    p.Y = (r * p0.Y + d * p1.Y) / sum;
    p.Z = (r * p0.Z + d * p1.Z) / sum;
}

void VertexAtDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d)
{
    if (!v1 || !v2 || !v3)
        return;
    TqzvglPoint3D p;
    PointAtDistance({TqzvglPoint3D{v1->X(), v1->Y(), v1->Z()}, TqzvglPoint3D{v2->X(), v2->Y(), v2->Z()}}, p, d);
    v3->SetXYZ(p.X, p.Y, p.Z);
}

void VertexAtDistance2D(TqzvglVertexObject *v1, TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d)
{
    if (v1)
        v1->SetZ(0);
    if (v2)
        v2->SetZ(0);
    VertexAtDistance(v1, v2, v3, d);
}

void MidpointXYZ(double &x, double &y, double &z, double x1, double y1, double z1, double x2, double y2, double z2)
{
    TqzvglPoint3D p;
    PointAtDistance({TqzvglPoint3D{x1, y1, z1}, TqzvglPoint3D{x2, y2, z2}}, p,
                    DistanceXYZ(x1, y1, z1, x2, y2, z2) / 2);
    x = p.X;
    y = p.Y;
    z = p.Z;
}

void VertexMidpoint(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TqzvglVertexObject &m)
{
    double x = 0, y = 0, z = 0;
    MidpointXYZ(x, y, z, v1.X(), v1.Y(), v1.Z(), v2.X(), v2.Y(), v2.Z());
    m.SetXYZ(x, y, z);
}

void PointOnSegment(int mode, TqzvglPoint3D &p, const TqzvglPoint3D &a, const TqzvglPoint3D &b,
                    const TqzvglPoint3D &c, const TqzvglPoint3D &d, double distance)
{
    const double ab = DistanceXYZ(a.X, a.Y, a.Z, b.X, b.Y, b.Z);
    TqzvglPoint3D m;
    PointAtDistance({c, d}, m, ab / 2);
    switch (mode) {
    case 0: PointAtDistance({a, b}, p, distance); break;
    case 1: PointAtDistance({b, a}, p, -distance); break;
    case 2: PointAtDistance({c, d}, p, distance); break;
    case 3: PointAtDistance({d, c}, p, -distance); break;
    case 4: PointAtDistance({m, b}, p, distance); break;
    default: p = m; break;
    }
}

void VertexTranslate(TqzvglVertexObject &v, double dx, double dy, double dz)
{
    XYZRowTranslate(v, dx, dy, dz);
}

void OffsetXYZ(double &x, double &y, double &z, double dx, double dy, double dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void VertexScale(TqzvglVertexObject &v, double sx, double sy, double sz)
{
    v.SetXYZ(v.X() * sx, v.Y() * sy, v.Z() * sz);
}

void RotateXYZ(double &x, double &y, double &z, double a1, double a2, double a3, double px, double py, double pz)
{
    a1 = NormalizeAngle(a1);
    a2 = NormalizeAngle(a2);
    a3 = NormalizeAngle(a3);
    if (a1 == 0 && a2 == 0 && a3 == 0)
        return;
    double rx = x - px, ry = y - py, rz = z - pz;
    RotateByTerms(std::cos(a1 * kDegToRad), std::cos(a2 * kDegToRad), std::cos(a3 * kDegToRad),
                  std::sin(a1 * kDegToRad), std::sin(a2 * kDegToRad), std::sin(a3 * kDegToRad), rx, ry, rz);
    x = rx + px;
    y = ry + py;
    z = rz + pz;
}

void VertexRotate(TqzvglVertexObject &v, double a1, double a2, double a3, double px, double py, double pz)
{
    XYZRowRotate(v, a1, a2, a3, px, py, pz);
}

void RotateXY(double &x, double &y, double angle, double cx, double cy)
{
    angle = NormalizeAngle(angle);
    if (angle == 0)
        return;
    const double c = std::cos(angle * kDegToRad);
    const double s = std::sin(angle * kDegToRad);
    const double rx = x - cx;
    const double ry = y - cy;
    x = c * rx + s * ry + cx;
    y = c * ry - s * rx + cy;
}

} // namespace lumetra
