#include "lumetra/tube/fenwrightengine.h"

#include <cmath>

namespace lumetra {

namespace {

float ToSingle(double v) { return static_cast<float>(v); }

// An angle of a frame step outside -180..180 (the 181 of a zero vector) turns by 0.
double FrameAngle(double a) { return (a < -180 || a > 180) ? 0 : a; }

void RotateAll(std::array<std::array<double, 3> *, 3> points, double c1, double s1, double c2, double s2, double c3,
               double s3)
{
    for (auto *p : points)
        PlaneRotations(c1, s1, c2, s2, c3, s3, (*p)[0], (*p)[1], (*p)[2]);
}

} // namespace

double SegmentDistance(double px, double py, double pz, double qx, double qy, double qz)
{
    const double dx = qx - px;
    const double dy = qy - py;
    const double dz = qz - pz;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double DeflectionAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                       double z3)
{
    const double m = SegmentDistance(x1, y1, z1, x2, y2, z2) * SegmentDistance(x2, y2, z2, x3, y3, z3);
    if (m == 0)
        return -1;
    const double c = ((x2 - x1) * (x3 - x2) + (y2 - y1) * (y3 - y2) + (z2 - z1) * (z3 - z2)) / m;
    if (c <= -1)
        return 180;
    if (c >= 1)
        return 0;
    const double s = std::sqrt(1 - c * c);
    if (s == 0)
        return -1;
    return std::fabs(90 - std::atan(c / s) / kFenwrightDegToRad);
}

double DirectionAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double theta = DeflectionAngle(dx, dy, 0, 0, 0, 0, 25, 0, 0);
    return dy >= 0 ? 180 - theta : -(180 - theta);
}

void PlaneRotations(double c1, double s1, double c2, double s2, double c3, double s3, double &x, double &y, double &z)
{
    const double t1 = c1 * x - s1 * z;
    const double t2 = s1 * x + c1 * z;
    x = c2 * t1 + s2 * y;
    const double t3 = c2 * y - s2 * t1;
    z = c3 * t2 - s3 * t3;
    y = s3 * t2 + c3 * t3;
}

double RotationBetweenBends(const std::array<double, 3> &p1, const std::array<double, 3> &p2,
                            const std::array<double, 3> &p3, const std::array<double, 3> &p4)
{
    std::array<double, 3> a1{p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    std::array<double, 3> a3{p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    std::array<double, 3> a4{p4[0] - p2[0], p4[1] - p2[1], p4[2] - p2[2]};
    const std::array<std::array<double, 3> *, 3> all{&a1, &a3, &a4};

    const double t1 = FrameAngle(DirectionAngle(0, 0, a3[0], -a3[2])) * kFenwrightDegToRad;
    RotateAll(all, std::cos(t1), std::sin(t1), 1, 0, 1, 0);
    const double t2 = FrameAngle(DirectionAngle(0, 0, a3[0], a3[1])) * kFenwrightDegToRad;
    RotateAll(all, 1, 0, std::cos(t2), std::sin(t2), 1, 0);
    const double phi = (FrameAngle(DirectionAngle(a4[1], a4[2], a3[1], a3[2])) + 90) * kFenwrightDegToRad;
    RotateAll(all, 1, 0, 1, 0, std::cos(phi), std::sin(phi));

    double d = DirectionAngle(0, 0, a1[2], a1[1]);
    if (a1[2] >= 0)
        return -std::fabs(d - 90);
    if (d < 0)
        d += 360;
    return std::fabs((180 - d) - 90);
}

void TFenwrightEngine::ClearPoints()
{
    F_X.fill(0);
    F_Y.fill(0);
    F_Z.fill(0);
    F_R.fill(0);
}

void TFenwrightEngine::ClearResults()
{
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

std::array<double, 3> TFenwrightEngine::Point(int k) const
{
    const auto i = static_cast<size_t>(k);
    return {F_X[i], F_Y[i], F_Z[i]};
}

void TFenwrightEngine::CalculateBends()
{
    const int n = F_PointCount;
    auto at = [](int k) { return static_cast<size_t>(k); };

    // 1. Segment lengths.
    for (int s = 1; s <= n - 1; ++s) {
        const auto p = Point(s), q = Point(s + 1);
        F_L[at(s)] = ToSingle(SegmentDistance(p[0], p[1], p[2], q[0], q[1], q[2]));
    }
    // 2. Bend angles.
    for (int b = 1; b <= n - 2; ++b) {
        const auto p1 = Point(b), p2 = Point(b + 1), p3 = Point(b + 2);
        F_A[at(b)] = ToSingle(DeflectionAngle(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]));
    }
    // 3. Tangent offsets.
    for (int b = 1; b <= n - 2; ++b) {
        const double a = F_A[at(b)];
        F_T[at(b)] = a == 180 ? -1.0f : ToSingle(double(F_R[at(b + 1)]) * std::tan(a / 2 * kFenwrightDegToRad));
    }
    // 4. Feeds between tangent points.
    if (n == 2) {
        F_F[1] = F_L[1];
    } else if (n >= 3) {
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
        F_Arc[at(b)] = ToSingle(kFenwrightDegToRad * F_A[at(b)] * F_R[at(b + 1)]);
    // 7. Developed length.
    F_DevelopedLength = 0;
    if (n >= 2) {
        for (int b = 1; b <= n - 2; ++b)
            F_DevelopedLength += double(F_F[at(b)]) + double(F_Arc[at(b)]);
        F_DevelopedLength += F_F[at(n - 1)];
    }
}

} // namespace lumetra
