// The XYZ-to-bender calculation: from a chain of intersection points with a radius at each inner
// point to segment lengths, bend angles, tangent offsets, feeds, rotations between bend planes,
// arc lengths and the developed length. Fixed single-precision arrays indexed from 1 for at most
// 102 points (100 bends); each formula is evaluated in double from the stored singles and its
// result stored as single. The formulas are the shared geometry routines (lengths, corner and
// direction angles, rotation terms, tangent and arc lengths); this file adds the frame in which
// the rotation between two bend planes is measured.
#pragma once

#include "lumetra/engine/geometry.h"

#include <array>
#include <cstddef>

namespace lumetra {

// What the calculation takes when a formula has no answer (the shared geometry routines give
// none): a corner with a segment of no length has the bend angle -1, a zero vector the
// direction 181 (the 180 - corner angle of its formula with that -1).
inline constexpr double kNoDeflection = -1;
inline constexpr double kNoDirection = 181;

// Angle in degrees between P2 - P1 and P3 - P2: 0 straight on, 180 reversed; -1 when a segment
// has no length.
double DeflectionAngle(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2, const TqzvglVertexObject &p3);
// Signed direction of (X2 - X1, Y2 - Y1): 0..180 for dy >= 0, -180..0 for dy < 0; 181 for a zero
// vector.
double DirectionAngle(double x1, double y1, double x2, double y2);
// The angle of P1 about the axis P2 -> P3 in the frame where P3 lies on +X and P4 in the X-Z
// plane towards +Z: -90 for two bends in one plane turning the same way, 90 turning opposite ways.
double RotationBetweenBends(const TqzvglVertexObject &p1, const TqzvglVertexObject &p2,
                            const TqzvglVertexObject &p3, const TqzvglVertexObject &p4);

class TFenwrightEngine {
public:
    static constexpr int kMaxPoints = 102;

    void ClearPoints();
    void ClearResults();

    int PointCount() const { return F_PointCount; }
    // Clamped to 0..102.
    void SetPointCount(int n);

    // An index outside 1..102 is ignored; a higher index raises PointCount.
    void SetX(int index, double value);
    void SetY(int index, double value);
    void SetZ(int index, double value);
    void SetR(int index, double value);

    // Readers clamp the index into the array's range.
    double X(int index) const { return Read(F_X, index); }
    double Y(int index) const { return Read(F_Y, index); }
    double Z(int index) const { return Read(F_Z, index); }
    double R(int index) const { return Read(F_R, index); }
    double L(int index) const { return Read(F_L, index); }
    double A(int index) const { return Read(F_A, index); }
    double T(int index) const { return Read(F_T, index); }
    double F(int index) const { return Read(F_F, index); }
    double Rot(int index) const { return Read(F_Rot, index); }
    double Arc(int index) const { return Read(F_Arc, index); }
    // Sum of all straights and arcs, kept in double.
    double DevelopedLength() const { return F_DevelopedLength; }

    void CalculateBends();

private:
    // Element 0 is unused, so the arrays index from 1 like the data they hold.
    template <int N>
    using TArray = std::array<float, N + 1>;

    template <std::size_t S>
    static double Read(const std::array<float, S> &a, int index)
    {
        constexpr int last = static_cast<int>(S) - 1;
        index = index < 1 ? 1 : (index > last ? last : index);
        return a[static_cast<size_t>(index)];
    }
    void Write(TArray<kMaxPoints> &a, int index, double value);
    TqzvglVertexObject Point(int k) const;

    TArray<kMaxPoints> F_X{};
    TArray<kMaxPoints> F_Y{};
    TArray<kMaxPoints> F_Z{};
    TArray<kMaxPoints> F_R{};
    TArray<kMaxPoints - 1> F_L{};
    TArray<kMaxPoints - 2> F_A{};
    TArray<kMaxPoints - 2> F_T{};
    TArray<kMaxPoints - 1> F_F{};
    TArray<kMaxPoints - 3> F_Rot{};
    TArray<kMaxPoints - 2> F_Arc{};
    int F_PointCount = 0;
    double F_DevelopedLength = 0;
};

} // namespace lumetra
