// 3D geometry shared by the engine and the tube code: angle normalisation, vectors on vertices,
// the three elementary rotations and their combination, polar points, distances, corner angles,
// tangent and arc lengths, points along segments, and rotation/translation of vertices, plain
// coordinates and tube rows. Angles are in degrees. Degenerate input gives sentinels:
//   AngleBetween, Angle2D   -361
//   TangentLength           -1 for exactly 180 degrees
//   VertexDistance          0 for a null vertex
#pragma once

#include "lumetra/engine/vertex.h"

#include <array>

namespace lumetra {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kDegenerateAngle = -361.0;

struct TqzvglPoint3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct TqzvglPoint2D {
    double X = 0;
    double Y = 0;
};

// Cosines and sines of the three steps of a combined rotation (X-Z, X-Y, Z-Y).
struct TqzvglRotationTerms {
    double C1 = 1, C2 = 1, C3 = 1;
    double S1 = 0, S2 = 0, S3 = 0;
};

// Brings an angle into (-360, 360) by whole turns; a value within 1e-8 below 360 gives 0.
// Non-finite input gives NaN.
double NormalizeAngle(double angle);

// Three single-step term sets: [0] Z-Y by c, [1] X-Y by b, [2] X-Z by a.
std::array<TqzvglRotationTerms, 3> RotationTerms(double a, double b, double c);
// X-Z with (C1, S1), then X-Y with (C2, S2), then Z-Y with (C3, S3), each on the results before.
void RotateByTerms(double c1, double c2, double c3, double s1, double s2, double s3, double &x, double &y, double &z);
inline void RotateByTerms(const TqzvglRotationTerms &t, double &x, double &y, double &z)
{
    RotateByTerms(t.C1, t.C2, t.C3, t.S1, t.S2, t.S3, x, y, z);
}

// Change of direction at the middle point, 0..180; -361 when a segment has no length.
double AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                    double z3);
// Direction of the vector from (x1, y1) to (x2, y2), -180..180; -361 for a zero vector.
double Angle2D(double x1, double y1, double x2, double y2);
double TangentLength(double radius, double angle);
double ArcLengthFromAngle(double angle, double radius);
double ArcAngle(double radius, double length);
// The segment points along Z within about 0.1 degree, seen in both the X-Z and Y-Z planes.
bool IsPerpendicular(double x1, double y1, double z1, double x2, double y2, double z2);
// -90 when |p1 p2| > |p1 p3|, else 90.
double QuarterTurnSign(const TqzvglPoint3D &p1, const TqzvglPoint3D &p2, const TqzvglPoint3D &p3);

void CrossProduct(const TqzvglVertexObject &a, const TqzvglVertexObject &b, TqzvglVertexObject &c);
// n = (p1 - p2) x (p2 - p3), normalised.
void PlaneNormal(TqzvglVertexObject &n, const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                 const TqzvglVertexObject &p3);
void VectorAdd(TqzvglVertexObject &v, const TqzvglVertexObject &w);
void VectorDivide(TqzvglVertexObject &v, double s);
// Unit length; a zero vector stays as it is.
void VectorNormalize(TqzvglVertexObject &v);
void NormalizeXYZ(double &x, double &y, double &z);

void PolarPoint(TqzvglPoint2D &p, double cx, double cy, double radius, double angle);
void PolarXY(double &x, double &y, double cx, double cy, double radius, double angle);
void PolarVertex(TqzvglVertexObject &v, double cx, double cy, double radius, double angle);

double DistanceXYZ(double x1, double y1, double z1, double x2, double y2, double z2);
double VertexDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2);
// The point at distance d from points[0] towards points[1] (beyond it, or behind the start for
// a negative d).
void PointAtDistance(const std::array<TqzvglPoint3D, 2> &points, TqzvglPoint3D &p, double d);
void VertexAtDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d);
// Sets Z of v1 and v2 to 0 first.
void VertexAtDistance2D(TqzvglVertexObject *v1, TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d);
// The midpoint; two equal points give that point.
void MidpointXYZ(double &x, double &y, double &z, double x1, double y1, double z1, double x2, double y2, double z2);
void VertexMidpoint(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TqzvglVertexObject &m);
// Mode 0: from a towards b by distance; 1: beyond b; 2: from c towards d; 3: beyond d; 4: from the
// point of c-d at half |a b| towards b; any other mode: that point itself.
void PointOnSegment(int mode, TqzvglPoint3D &p, const TqzvglPoint3D &a, const TqzvglPoint3D &b,
                    const TqzvglPoint3D &c, const TqzvglPoint3D &d, double distance);

void VertexTranslate(TqzvglVertexObject &v, double dx, double dy, double dz);
void OffsetXYZ(double &x, double &y, double &z, double dx, double dy, double dz);
void VertexScale(TqzvglVertexObject &v, double sx, double sy, double sz);
// Rotation about the pivot: X-Z by a1, X-Y by a2, Z-Y by a3 (angles normalised first; all three 0
// changes nothing).
void RotateXYZ(double &x, double &y, double &z, double a1, double a2, double a3, double px, double py, double pz);
void VertexRotate(TqzvglVertexObject &v, double a1, double a2, double a3, double px, double py, double pz);
// X-Y rotation about (cx, cy): clockwise for a positive angle with Y up.
void RotateXY(double &x, double &y, double angle, double cx, double cy);

// The same on anything with X(), Y(), Z() and their setters (the tube's XYZ rows).
template <typename TRow>
void XYZRowTranslate(TRow &row, double dx, double dy, double dz)
{
    row.SetX(row.X() + dx);
    row.SetY(row.Y() + dy);
    row.SetZ(row.Z() + dz);
}

template <typename TRow>
void XYZRowRotate(TRow &row, double a1, double a2, double a3, double px, double py, double pz)
{
    double x = row.X();
    double y = row.Y();
    double z = row.Z();
    RotateXYZ(x, y, z, a1, a2, a3, px, py, pz);
    row.SetX(x);
    row.SetY(y);
    row.SetZ(z);
}

} // namespace lumetra
