#include "pivora/calc/geometry.h"

#include <algorithm>
#include <cmath>

namespace pivora {

void PolarOffset(long double &X, long double &Y, long double X0, long double Y0, long double Radius,
                 long double Angle)
{
    X = X0 + Radius * std::cos(Angle * kDegToRadExact);
    Y = Y0 + Radius * std::sin(Angle * kDegToRadExact);
}

void RotateCoordinates(long double C1, long double C2, long double C3, long double S1, long double S2,
                       long double S3, long double &X, long double &Y, long double &Z)
{
    const long double x1 = C1 * X - S1 * Z;
    const long double z1 = S1 * X + C1 * Z;
    const long double x2 = C2 * x1 + S2 * Y;
    const long double y2 = C2 * Y - S2 * x1;
    const long double z3 = C3 * z1 - S3 * y2;
    const long double y3 = S3 * z1 + C3 * y2;
    X = x2;
    Y = y3;
    Z = z3;
}

long double Distance3D(long double X1, long double Y1, long double Z1, long double X2, long double Y2,
                       long double Z2)
{
    const long double dx = X2 - X1;
    const long double dy = Y2 - Y1;
    const long double dz = Z2 - Z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

long double AngleBetweenSegments(long double X1, long double Y1, long double Z1, long double X2, long double Y2,
                                 long double Z2, long double X3, long double Y3, long double Z3)
{
    const long double d1 = Distance3D(X1, Y1, Z1, X2, Y2, Z2);
    const long double d2 = Distance3D(X2, Y2, Z2, X3, Y3, Z3);
    if (d1 * d2 == 0)
        return -1;
    long double dot = (X2 - X1) * (X3 - X2);
    dot += (Y2 - Y1) * (Y3 - Y2);
    dot += (Z2 - Z1) * (Z3 - Z2);
    const long double c = dot / (d1 * d2);
    if (c > -1 && c < 1) {
        const long double s = std::sqrt(1 - c * c);
        if (s == 0)
            return -1;
        return std::fabs(90 - std::atan(c / s) * kRadToDegShort);
    }
    return c <= -1 ? 180 : 0;
}

long double DirectionAngle2D(long double X1, long double Y1, long double X2, long double Y2)
{
    // 180 - e for dy >= 0 and -(180 - e) below, with e = AngleBetweenSegments((dx, dy, 0), origin,
    // (25, 0, 0)), whose arithmetic is written out here with the terms that are exactly 0 or 25
    // left out and every other operation the same: the result is the same to the last bit.
    const long double dx = X2 - X1;
    const long double dy = Y2 - Y1;
    long double e = -1;
    const long double d1 = std::sqrt(dx * dx + dy * dy);
    if (d1 * 25 != 0) {
        const long double c = (-dx * 25) / (d1 * 25);
        if (c > -1 && c < 1) {
            const long double s = std::sqrt(1 - c * c);
            if (s != 0)
                e = std::fabs(90 - std::atan(c / s) * kRadToDegShort);
        } else {
            e = c <= -1 ? 180 : 0;
        }
    }
    return dy >= 0 ? 180 - e : -(180 - e);
}

namespace {

// The values of one costly function of an angle met in one run, kept for the angles that come
// again: bend angles and rotations repeat in most parts (every bend of 90 degrees, the rotation
// 0 of every split half), and the C library's functions, which give the same value for the
// same angle every time, cost far more than a look-up.
template <class Value, class Function>
class TAngleCache {
public:
    explicit TAngleCache(Function function) : F_Function(function) {}
    Value Of(long double angle)
    {
        for (int i = 0; i < F_Count; ++i)
            if (F_Angles[static_cast<size_t>(i)] == angle)
                return F_Values[static_cast<size_t>(i)];
        const Value value = F_Function(angle);
        F_Angles[static_cast<size_t>(F_Next)] = angle;
        F_Values[static_cast<size_t>(F_Next)] = value;
        F_Next = (F_Next + 1) % kSize;
        F_Count = std::min(F_Count + 1, kSize);
        return value;
    }

private:
    static constexpr int kSize = 16;
    Function F_Function;
    std::array<long double, kSize> F_Angles{};
    std::array<Value, kSize> F_Values{};
    int F_Count = 0;
    int F_Next = 0;
};

long double TanOfHalf(long double Angle)
{
    return std::tan(Angle / 2 * kDegToRadShort);
}

} // namespace

long double SetbackLength(long double Radius, long double Angle)
{
    if (Angle == 180)
        return -1;
    return Radius * TanOfHalf(Angle);
}

long double ArcLength(long double Angle, long double Radius)
{
    return Radius * Angle * kDegToRadExact;
}

void SetbackLengths(int Count, std::span<const long double> CLR, std::span<const long double> A,
                    std::span<long double> SB)
{
    TAngleCache<long double, long double (*)(long double)> tanOfHalf(TanOfHalf);
    for (int k = 0; k < Count; ++k)
        SB[k] = A[k] == 180 ? -1 : CLR[k] * tanOfHalf.Of(A[k]);
}

void IntersectionLengths(int Count, std::span<const long double> L, std::span<const long double> SB,
                         std::span<long double> IL)
{
    if (Count <= 0)
        return;
    if (Count == 1) {
        IL[0] = L[0];
        return;
    }
    IL[0] = L[0] + SB[0];
    for (int k = 1; k < Count - 1; ++k)
        IL[k] = SB[k - 1] + L[k] + SB[k];
    IL[Count - 1] = SB[Count - 2] + L[Count - 1];
}

namespace {

// A direction angle outside -180..180 (the 181 of a zero vector) counts as 0.
long double ClampDirection(long double a)
{
    return (a < -180 || a > 180) ? 0 : a;
}

// The cosine and sine of one rotation angle, computed once for the turn and for its undoing
// (the turn by -theta has the same cosine and the negated sine).
// A turn by 0 (cosine 1, sine 0) leaves every point where it is and is skipped.
struct TTurn {
    long double c = 1, s = 0;
    static TTurn Of(long double theta) { return {std::cos(theta), std::sin(theta)}; }
    TTurn Inverse() const { return {c, -s}; }
    bool Moves() const { return !(c == 1 && s == 0); }
};

using TTurnCache = TAngleCache<TTurn, TTurn (*)(long double)>;

// The three steps of RotateCoordinates, each by itself (the other two are the identity there).
void TurnXZ(const TTurn &t, long double &X, long double &Z)
{
    const long double x = t.c * X - t.s * Z;
    Z = t.s * X + t.c * Z;
    X = x;
}

void TurnXY(const TTurn &t, long double &X, long double &Y)
{
    const long double x = t.c * X + t.s * Y;
    Y = t.c * Y - t.s * X;
    X = x;
}

void TurnZY(const TTurn &t, long double &Y, long double &Z)
{
    const long double z = t.c * Z - t.s * Y;
    Y = t.s * Z + t.c * Y;
    Z = z;
}

enum class Plane { XZ, XY, ZY };

void TurnPoint(Plane plane, const TTurn &t, long double &X, long double &Y, long double &Z)
{
    if (!t.Moves())
        return;
    switch (plane) {
    case Plane::XZ:
        TurnXZ(t, X, Z);
        break;
    case Plane::XY:
        TurnXY(t, X, Y);
        break;
    case Plane::ZY:
        TurnZY(t, Y, Z);
        break;
    }
}

// Below this sine of the deviation at P1 (about 0.006 degrees) the points P0, P1, P2 count as
// collinear. The alignment of NextBendPoint leaves a residue of about 1e-9 radians (its factor
// 3.141592654/180 is not exactly pi/180), so P0 cannot give the plane of much smaller bends.
constexpr long double kCollinearSine = 1e-4L;

bool IsCollinear(const TPointWindow &X, const TPointWindow &Y, const TPointWindow &Z)
{
    const long double ax = X[1] - X[0], ay = Y[1] - Y[0], az = Z[1] - Z[0];
    const long double bx = X[2] - X[1], by = Y[2] - Y[1], bz = Z[2] - Z[1];
    const long double cx = ay * bz - az * by;
    const long double cy = az * bx - ax * bz;
    const long double cz = ax * by - ay * bx;
    const long double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const long double lengths = std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(bx * bx + by * by + bz * bz);
    return !(cross > kCollinearSine * lengths);
}

// A fifth point carried through the rotations of NextBendPoint: the reference that stands in for
// P0 when the next window has no plane of its own.
struct TCarry {
    long double x = 0, y = 0, z = 0;
};

// What NextBendPoint needs besides the window when it runs along a whole tube: the sines and
// cosines met so far, the carried reference point, and whether P0 is needed back (the next
// window drops it).
struct TBendRun {
    TTurnCache Turns{TTurn::Of}; // of the bend angles and rotations, which repeat
    TCarry Carry;
    bool KeepP0 = true;
};

// NextBendPoint. P2 sits at the origin while the window is turned, where every rotation leaves
// it, and P3 is only written after the turns; so the turns move P0 and P1, the undoing moves
// P0, P1 and P3, and P2 comes back as the offset itself.
void NextBendPointRun(TPointWindow &X, TPointWindow &Y, TPointWindow &Z, long double Length,
                      long double Angle, long double Rotation, TBendRun &run)
{
    // 1. Move P2 to the origin.
    const long double ox = X[2], oy = Y[2], oz = Z[2];
    for (int i = 0; i < 2; ++i) {
        X[i] -= ox;
        Y[i] -= oy;
        Z[i] -= oz;
    }
    auto turnP0P1 = [&](Plane plane, const TTurn &t) {
        TurnPoint(plane, t, X[0], Y[0], Z[0]);
        TurnPoint(plane, t, X[1], Y[1], Z[1]);
    };

    // 2. Turn P1 into the X-Y plane (Z = 0, X <= 0).
    const long double a1 = ClampDirection(DirectionAngle2D(0, 0, X[1], -Z[1]));
    const TTurn turn1 = TTurn::Of((a1 + 180) * kDegToRadShort);
    turnP0P1(Plane::XZ, turn1);

    // 3. Turn P1 onto the negative X axis: travel P1 -> P2 runs along +X.
    const long double a2 = ClampDirection(DirectionAngle2D(0, 0, X[1], Y[1]));
    const TTurn turn2 = TTurn::Of((a2 + 180) * kDegToRadShort);
    turnP0P1(Plane::XY, turn2);

    // 4. Turn P0 into the X-Y plane on the +Y side.
    const long double a3 = ClampDirection(DirectionAngle2D(-Z[1], Y[1], -Z[0], Y[0]));
    const TTurn turn3 = TTurn::Of((a3 - 90) * kDegToRadShort);
    turnP0P1(Plane::ZY, turn3);

    // 5. The rotation before the new bend turns the frame about the travel axis.
    const TTurn turn4 = run.Turns.Of(Rotation * kDegToRadShort);
    turnP0P1(Plane::ZY, turn4);

    // 6. The new segment in the X-Y plane (PolarOffset from P2 at the origin).
    const TTurn bend = run.Turns.Of(Angle * kDegToRadExact);
    const long double ca = bend.c, sa = bend.s;
    X[3] = 0 + Length * ca;
    Y[3] = 0 + Length * sa;
    Z[3] = 0;

    // The reference for the next window: a point behind P2 (against the new travel direction u)
    // and off to the side w = u turned by +90 degrees in this bend's plane. For any real bend
    // that is the side on which P1 lies as seen from the new segment; it stays defined when the
    // bend angle is 0.
    long double cx = 0, cy = 0, cz = 0;
    {
        long double ux = ca, uy = sa;
        if (Length < 0) {
            ux = -ux;
            uy = -uy;
        }
        const long double s = std::fabs(Length) > 1 ? std::fabs(Length) : 1;
        cx = 0 + s * (-ux - sa);
        cy = 0 + s * (-uy + ca);
    }

    // 7. Undo the rotations in reverse order and move back.
    const std::pair<Plane, TTurn> undo[] = {{Plane::ZY, turn4.Inverse()},
                                            {Plane::ZY, turn3.Inverse()},
                                            {Plane::XY, turn2.Inverse()},
                                            {Plane::XZ, turn1.Inverse()}};
    const int first = run.KeepP0 ? 0 : 1;
    for (const auto &[plane, t] : undo) {
        for (int i = first; i < 4; ++i)
            if (i != 2)
                TurnPoint(plane, t, X[i], Y[i], Z[i]);
        TurnPoint(plane, t, cx, cy, cz);
    }
    for (int i = first; i < 4; ++i) {
        if (i == 2)
            continue;
        X[i] += ox;
        Y[i] += oy;
        Z[i] += oz;
    }
    X[2] = ox;
    Y[2] = oy;
    Z[2] = oz;
    run.Carry = {cx + ox, cy + oy, cz + oz};
}

} // namespace

void NextBendPoint(TPointWindow &X, TPointWindow &Y, TPointWindow &Z, long double Length, long double Angle,
                   long double Rotation)
{
    TBendRun run;
    NextBendPointRun(X, Y, Z, Length, Angle, Rotation, run);
}

void GenerateBendPoints(int Count, std::span<const long double> IL, std::span<const long double> R,
                        std::span<const long double> A, std::span<long double> X, std::span<long double> Y,
                        std::span<long double> Z)
{
    X[0] = Y[0] = Z[0] = 0;
    TPointWindow wx = {25, 0, 0, 0};
    TPointWindow wy = {-25, -25, 0, 0};
    TPointWindow wz = {0, 0, 0, 0};
    TBendRun run;
    run.KeepP0 = false;
    for (int i = 1; i <= Count; ++i) {
        long double length = 0, angle = 0, rotation = 0;
        if (i == 1) {
            length = IL[0];
            angle = 90;
            rotation = 0;
        } else {
            for (int k = 0; k < 3; ++k) {
                wx[k] = wx[k + 1];
                wy[k] = wy[k + 1];
                wz[k] = wz[k + 1];
            }
            wx[3] = wy[3] = wz[3] = 0;
            length = IL[i - 1];
            if (i == 2) {
                angle = A[0];
                rotation = 180;
            } else {
                angle = A[i - 2];
                rotation = R[i - 3];
            }
        }
        // A bend of 0 degrees leaves P0, P1 and P2 on one line, which spans no plane, and the
        // rounding residue would pick the next bend's plane at random. The fixed reference is
        // the plane the straight-on bend was made in (its rotation included), carried over from
        // the previous point. For a real bend that carried point lies in the same plane as P0,
        // so the shape does not jump between a bend of 0 and one of 0.000001 degrees.
        if (i >= 2 && IsCollinear(wx, wy, wz)) {
            wx[0] = run.Carry.x;
            wy[0] = run.Carry.y;
            wz[0] = run.Carry.z;
        }
        NextBendPointRun(wx, wy, wz, length, angle, rotation, run);
        X[i] = wx[3];
        Y[i] = wy[3];
        Z[i] = wz[3];
    }
}

} // namespace pivora
