// Geometry core of the bend calculation: setbacks, lengths between intersection points and the
// construction of each intersection point from the three before it. Plain functions on values
// and caller-owned arrays, in 80-bit floats; degenerate input gives fixed sentinels:
//   AngleBetweenSegments  -1 for a zero-length segment
//   DirectionAngle2D      181 for a zero vector
//   SetbackLength         -1 for an angle of exactly 180
#pragma once

#include <array>
#include <span>

namespace pivora {

// pi/180, used by PolarOffset and ArcLength.
inline constexpr long double kDegToRadExact = 0.017453292519943295769L;
// 3.141592654/180, used by SetbackLength and NextBendPoint, with its reciprocal for the way back.
inline constexpr long double kDegToRadShort = 3.141592654L / 180.0L;
inline constexpr long double kRadToDegShort = 57.29577950560105L;

void PolarOffset(long double &X, long double &Y, long double X0, long double Y0, long double Radius,
                 long double Angle);

// Three elementary rotations in turn: X-Z plane (C1, S1), X-Y plane (C2, S2), Z-Y plane (C3, S3).
void RotateCoordinates(long double C1, long double C2, long double C3, long double S1, long double S2,
                       long double S3, long double &X, long double &Y, long double &Z);

long double Distance3D(long double X1, long double Y1, long double Z1, long double X2, long double Y2,
                       long double Z2);

// Deviation angle at the middle point P2, 0..180 degrees; -1 when a segment has zero length.
long double AngleBetweenSegments(long double X1, long double Y1, long double Z1, long double X2, long double Y2,
                                 long double Z2, long double X3, long double Y3, long double Z3);

// Polar angle of the vector from (X1, Y1) to (X2, Y2) in (-180, 180]; 181 for a zero vector.
long double DirectionAngle2D(long double X1, long double Y1, long double X2, long double Y2);

long double SetbackLength(long double Radius, long double Angle);
long double ArcLength(long double Angle, long double Radius);

// SB[k] = SetbackLength(CLR[k], A[k]) for k = 0 .. Count-1.
void SetbackLengths(int Count, std::span<const long double> CLR, std::span<const long double> A,
                    std::span<long double> SB);

// Distances between consecutive intersection points for Count straights (Count = bends + 1).
void IntersectionLengths(int Count, std::span<const long double> L, std::span<const long double> SB,
                         std::span<long double> IL);

// The window of four points P0..P3 that NextBendPoint works on.
using TPointWindow = std::array<long double, 4>;

// Computes P3 from P0, P1, P2: the new segment leaves P2 at distance Length, turned by Angle from
// the direction of travel P1->P2, in the plane of P0, P1, P2 rotated by Rotation about that
// direction.
void NextBendPoint(TPointWindow &X, TPointWindow &Y, TPointWindow &Z, long double Length, long double Angle,
                   long double Rotation);

// Count + 1 intersection points from Count straights: the first straight runs from the origin
// along +X and the first bend turns towards +Y. R[j] is the rotation between bend j and bend j+1.
void GenerateBendPoints(int Count, std::span<const long double> IL, std::span<const long double> R,
                        std::span<const long double> A, std::span<long double> X, std::span<long double> Y,
                        std::span<long double> Z);

} // namespace pivora
