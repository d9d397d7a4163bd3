// The viewer's one type for 3D points and directions, with its list.
//
// TqzvglVertexObject is a plain value: three doubles with the arithmetic of vectors (sum,
// difference, scaling, dot and cross product, length, unit direction). Every 3D point of the
// engine and the tube code is one: vertices of entities, point records of the geometry routines,
// the points of the bender calculation. Arithmetic is exact IEEE double, one operation after the
// other, so a formula written with these operators gives the same bits as the same formula
// written out on coordinates; only Length sums its squares in long double.
#pragma once

#include "lumetra/engine/valuelist.h"

#include <cmath>

namespace lumetra {

class TqzvglVertexObject {
public:
    constexpr TqzvglVertexObject() = default;
    constexpr TqzvglVertexObject(double x, double y, double z) : F_X(x), F_Y(y), F_Z(z) {}

    constexpr double X() const { return F_X; }
    constexpr void SetX(double v) { F_X = v; }
    constexpr double Y() const { return F_Y; }
    constexpr void SetY(double v) { F_Y = v; }
    constexpr double Z() const { return F_Z; }
    constexpr void SetZ(double v) { F_Z = v; }
    constexpr void SetXYZ(double x, double y, double z)
    {
        F_X = x;
        F_Y = y;
        F_Z = z;
    }

    // The list convention: Clear restores (0, 0, 0), AssignFrom copies.
    constexpr void Clear() { *this = TqzvglVertexObject(); }
    constexpr void AssignFrom(const TqzvglVertexObject &source) { *this = source; }

    constexpr TqzvglVertexObject operator+(const TqzvglVertexObject &b) const
    {
        return {F_X + b.F_X, F_Y + b.F_Y, F_Z + b.F_Z};
    }
    constexpr TqzvglVertexObject operator-(const TqzvglVertexObject &b) const
    {
        return {F_X - b.F_X, F_Y - b.F_Y, F_Z - b.F_Z};
    }
    constexpr TqzvglVertexObject operator-() const { return {-F_X, -F_Y, -F_Z}; }
    constexpr TqzvglVertexObject operator*(double s) const { return {F_X * s, F_Y * s, F_Z * s}; }
    friend constexpr TqzvglVertexObject operator*(double s, const TqzvglVertexObject &v) { return v * s; }
    // Division by 0 follows IEEE (infinities, or NaN for a zero coordinate).
    constexpr TqzvglVertexObject operator/(double s) const { return {F_X / s, F_Y / s, F_Z / s}; }
    constexpr TqzvglVertexObject &operator+=(const TqzvglVertexObject &b) { return *this = *this + b; }
    constexpr TqzvglVertexObject &operator-=(const TqzvglVertexObject &b) { return *this = *this - b; }
    constexpr TqzvglVertexObject &operator*=(double s) { return *this = *this * s; }
    constexpr TqzvglVertexObject &operator/=(double s) { return *this = *this / s; }
    // Exact comparison of the three coordinates.
    constexpr bool operator==(const TqzvglVertexObject &) const = default;

    // Each coordinate multiplied by its own factor.
    constexpr TqzvglVertexObject ScaledBy(double sx, double sy, double sz) const
    {
        return {F_X * sx, F_Y * sy, F_Z * sz};
    }
    // The same point with another Z (a projection onto the X-Y plane with 0).
    constexpr TqzvglVertexObject WithZ(double z) const { return {F_X, F_Y, z}; }

    // x*bx + y*by + z*bz, summed in that order.
    constexpr double Dot(const TqzvglVertexObject &b) const { return F_X * b.F_X + F_Y * b.F_Y + F_Z * b.F_Z; }
    // this x b.
    constexpr TqzvglVertexObject Cross(const TqzvglVertexObject &b) const
    {
        return {F_Y * b.F_Z - F_Z * b.F_Y, F_Z * b.F_X - F_X * b.F_Z, F_X * b.F_Y - F_Y * b.F_X};
    }
    // Euclidean length; the squares are summed in long double, so no coordinate below about
    // 1e154 overflows.
    double Length() const
    {
        const long double x = F_X, y = F_Y, z = F_Z;
        return static_cast<double>(std::sqrt(x * x + y * y + z * z));
    }
    double DistanceTo(const TqzvglVertexObject &b) const { return (b - *this).Length(); }
    // The unit vector in this direction; a vector of length 0 (or a non-finite length) is
    // returned unchanged.
    TqzvglVertexObject Normalised() const
    {
        const double length = Length();
        return length > 0 && std::isfinite(length) ? *this / length : *this;
    }
    constexpr bool IsZero() const { return F_X == 0 && F_Y == 0 && F_Z == 0; }
    bool IsFinite() const { return std::isfinite(F_X) && std::isfinite(F_Y) && std::isfinite(F_Z); }

private:
    double F_X = 0;
    double F_Y = 0;
    double F_Z = 0;
};

// The points of one list in one block (the list convention of valuelist.h).
class TqzvglVertexObjectList : public TqzvglValueList<TqzvglVertexObject> {};

} // namespace lumetra
