// 3D geometry shared by the engine and the tube code: angle normalisation, corner and direction
// angles, the three elementary rotations and their combination, polar points, distances, tangent
// and arc lengths, points along segments, and rotation/translation of vertices, plain coordinates
// and tube rows. Angles are in degrees.
//
// Each formula has one implementation working on TqzvglVertexObject. Where a formula has no
// answer (a corner with a segment of no length, the direction of a zero vector) the core routine
// returns no value, and each caller maps that to the "no answer" value it needs:
//   AngleBetween, Angle2D      -361 (kDegenerateAngle)
//   culling and arc planes     0 degrees (intersections.h)
//   the bender calculation     -1 and 181 (lumetra/tube/fenwrightengine.h)
// The routines named after the drawing code's own (AngleBetween, VertexRotate, ...) are thin
// forms of the cores for callers that hold plain coordinates or vertex pointers.
#pragma once

#include <cmath>

#include "lumetra/engine/vertex.h"

#include <array>
#include <optional>

namespace lumetra {

inline constexpr double kPi = 3.14159265358979323846;
// pi/180 as a double (0.017453292519943295); degrees are turned into radians by multiplying with
// it and back by dividing by it.
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kDegenerateAngle = -361.0;

struct TqzvglPoint2D {
    double X = 0;
    double Y = 0;
};

// ---- Angles -----------------------------------------------------------------------------------

// Brings an angle into (-360, 360) by whole turns; a value within 1e-8 below 360 gives 0.
// Non-finite input gives NaN.
double NormalizeAngle(double angle);

// The angle by which the direction p2 - p1 turns into p3 - p2, 0 (straight on) .. 180
// (reversed): |90 - arctan(c / sqrt(1 - c^2))| with c the cosine between the two directions.
// No value when a segment has no length or the cosine is not a finite number.
std::optional<double> CornerAngle(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                                  const TqzvglVertexObject &p3);
// Direction of the plane vector from (x1, y1) to (x2, y2): 0..180 when y2 - y1 >= 0, else
// -180..0, measured as the corner angle against the +X axis. No value for a zero vector.
std::optional<double> PlaneDirection(double x1, double y1, double x2, double y2);

// CornerAngle of three points, -361 without an answer.
double AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                    double z3);
// PlaneDirection, -361 for a zero vector.
double Angle2D(double x1, double y1, double x2, double y2);
// Radius * tan(angle / 2); -1 for exactly 180 degrees.
double TangentLength(double radius, double angle);
double ArcLengthFromAngle(double angle, double radius);
double ArcAngle(double radius, double length);
// The segment points along Z within about 0.1 degree, seen in both the X-Z and Y-Z planes.
bool IsPerpendicular(double x1, double y1, double z1, double x2, double y2, double z2);
// -90 when |p1 p2| > |p1 p3|, else 90.
double QuarterTurnSign(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2, const TqzvglVertexObject &p3);

// ---- Rotations --------------------------------------------------------------------------------

// Cosines and sines of the three steps of a combined rotation, applied in this order:
//   X-Z plane by (C1, S1):  x' = C1 x - S1 z,  z' = S1 x + C1 z
//   X-Y plane by (C2, S2):  x' = C2 x + S2 y,  y' = C2 y - S2 x
//   Z-Y plane by (C3, S3):  z' = C3 z - S3 y,  y' = S3 z + C3 y
// each step on the results of the one before. A step not used has cosine 1 and sine 0.
struct TqzvglRotationTerms {
    double C1 = 1, C2 = 1, C3 = 1;
    double S1 = 0, S2 = 0, S3 = 0;

    // One step by an angle in degrees, the other two the identity.
    static TqzvglRotationTerms XZ(double angle);
    static TqzvglRotationTerms XY(double angle);
    static TqzvglRotationTerms ZY(double angle);
    // X-Z by a1, then X-Y by a2, then Z-Y by a3 (angles used as given).
    static TqzvglRotationTerms Combined(double a1, double a2, double a3);

    // Inline: arcs and rings turn tens of thousands of points.
    TqzvglVertexObject Apply(const TqzvglVertexObject &v) const
    {
        // X-Z plane
        const double x1 = C1 * v.X() - S1 * v.Z();
        const double z1 = S1 * v.X() + C1 * v.Z();
        // X-Y plane
        const double x2 = C2 * x1 + S2 * v.Y();
        const double y2 = C2 * v.Y() - S2 * x1;
        // Z-Y plane
        const double z3 = C3 * z1 - S3 * y2;
        const double y3 = S3 * z1 + C3 * y2;
        return {x2, y3, z3};
    }
};

// Three single-step term sets: [0] Z-Y by c, [1] X-Y by b, [2] X-Z by a.
std::array<TqzvglRotationTerms, 3> RotationTerms(double a, double b, double c);
// TqzvglRotationTerms{c1, c2, c3, s1, s2, s3}.Apply on three doubles.
void RotateByTerms(double c1, double c2, double c3, double s1, double s2, double s3, double &x, double &y, double &z);
void RotateByTerms(const TqzvglRotationTerms &t, double &x, double &y, double &z);

// A turn about a pivot by three fixed angles with its terms worked out once, for callers that turn
// many points the same way: Apply gives RotateAbout's result for the same angles bit for bit.
class TqzvglPivotTurn {
public:
    TqzvglPivotTurn() = default;
    TqzvglPivotTurn(double a1, double a2, double a3);
    TqzvglVertexObject Apply(const TqzvglVertexObject &v, const TqzvglVertexObject &pivot) const
    {
        return F_Identity ? v : F_Terms.Apply(v - pivot) + pivot;
    }

private:
    TqzvglRotationTerms F_Terms;
    bool F_Identity = true;
};

// v turned about the pivot: X-Z by a1, X-Y by a2, Z-Y by a3, each angle normalised first; when
// all three normalise to 0, v comes back unchanged.
TqzvglVertexObject RotateAbout(const TqzvglVertexObject &v, double a1, double a2, double a3,
                               const TqzvglVertexObject &pivot);
void RotateXYZ(double &x, double &y, double &z, double a1, double a2, double a3, double px, double py, double pz);
void VertexRotate(TqzvglVertexObject &v, double a1, double a2, double a3, double px, double py, double pz);
// X-Y rotation about (cx, cy): clockwise for a positive angle with Y up.
void RotateXY(double &x, double &y, double angle, double cx, double cy);

// ---- Vectors ----------------------------------------------------------------------------------

void CrossProduct(const TqzvglVertexObject &a, const TqzvglVertexObject &b, TqzvglVertexObject &c);
// n = ((p1 - p2) x (p2 - p3)).Normalised().
void PlaneNormal(TqzvglVertexObject &n, const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                 const TqzvglVertexObject &p3);
void VectorAdd(TqzvglVertexObject &v, const TqzvglVertexObject &w);
void VectorDivide(TqzvglVertexObject &v, double s);
// v.Normalised(): unit length; a zero vector stays as it is.
void VectorNormalize(TqzvglVertexObject &v);
void NormalizeXYZ(double &x, double &y, double &z);

// ---- Points -----------------------------------------------------------------------------------

// (cx, cy) + radius * (cos angle, sin angle).
inline void PolarXY(double &x, double &y, double cx, double cy, double radius, double angle)
{
    x = cx + radius * std::cos(angle * kDegToRad);
    y = cy + radius * std::sin(angle * kDegToRad);
}
void PolarPoint(TqzvglPoint2D &p, double cx, double cy, double radius, double angle);
// The same with Z 0.
inline void PolarVertex(TqzvglVertexObject &v, double cx, double cy, double radius, double angle)
{
    double x = 0, y = 0;
    PolarXY(x, y, cx, cy, radius, angle);
    v.SetXYZ(x, y, 0);
}

double DistanceXYZ(double x1, double y1, double z1, double x2, double y2, double z2);
// 0 when either vertex is null.
double VertexDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2);
// The point at distance d from p0 towards p1 (beyond p1, or behind p0 for a negative d);
// p0 itself for d = 0 or when p0 and p1 coincide.
TqzvglVertexObject PointAtDistance(const TqzvglVertexObject &p0, const TqzvglVertexObject &p1, double d);
// The same into v3; nothing when a vertex is null.
void VertexAtDistance(const TqzvglVertexObject *v1, const TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d);
// Sets Z of v1 and v2 to 0 first.
void VertexAtDistance2D(TqzvglVertexObject *v1, TqzvglVertexObject *v2, TqzvglVertexObject *v3, double d);
// The point half way from a to b, found along the segment; two equal points give that point.
TqzvglVertexObject Midpoint(const TqzvglVertexObject &a, const TqzvglVertexObject &b);
void MidpointXYZ(double &x, double &y, double &z, double x1, double y1, double z1, double x2, double y2, double z2);
void VertexMidpoint(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TqzvglVertexObject &m);
// Mode 0: from a towards b by distance; 1: beyond b; 2: from c towards d; 3: beyond d; 4: from the
// point of c-d at half |a b| towards b; any other mode: that point itself.
TqzvglVertexObject PointOnSegment(int mode, const TqzvglVertexObject &a, const TqzvglVertexObject &b,
                                  const TqzvglVertexObject &c, const TqzvglVertexObject &d, double distance);

void VertexTranslate(TqzvglVertexObject &v, double dx, double dy, double dz);
void OffsetXYZ(double &x, double &y, double &z, double dx, double dy, double dz);
void VertexScale(TqzvglVertexObject &v, double sx, double sy, double sz);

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
    const TqzvglVertexObject v =
        RotateAbout(TqzvglVertexObject(row.X(), row.Y(), row.Z()), a1, a2, a3, TqzvglVertexObject(px, py, pz));
    row.SetX(v.X());
    row.SetY(v.Y());
    row.SetZ(v.Z());
}

} // namespace lumetra
