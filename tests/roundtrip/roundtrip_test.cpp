// Bender rows to centreline points with the calculator's calculation, and back to bender rows
// with the viewer's: random tubes from a fixed seed must come back within single precision.
//
// The two programs measure the rotation between bend planes differently: the calculator's 0 is
// a second bend in the same plane turning the same way (a U), the viewer's 0 is a quarter turn
// out of that plane, with the U at -90. So viewer = calculator - 90 (mod 360).
#include "lumetra/tube/tubeshape.h"
#include "pivora/calc/geometry.h"
#include "pivora/calc/xyzcalc.h"
#include "platform/cellgrid.h"

#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct TTube {
    std::vector<long double> L;   // bends + 1 straights
    std::vector<long double> A;   // bends
    std::vector<long double> CLR; // bends
    std::vector<long double> R;   // bends - 1 rotations, R[j] between bend j and j + 1
    int Bends() const { return static_cast<int>(A.size()); }
};

TTube RandomTube(std::mt19937 &rng, int bends)
{
    std::uniform_real_distribution<double> length(20, 400), angle(10, 170), radius(5, 60), rotation(-180, 180);
    TTube t;
    for (int i = 0; i <= bends; ++i)
        t.L.push_back(length(rng));
    for (int i = 0; i < bends; ++i) {
        t.A.push_back(angle(rng));
        t.CLR.push_back(radius(rng));
    }
    for (int i = 0; i + 1 < bends; ++i)
        t.R.push_back(rotation(rng));
    return t;
}

struct TPoints {
    std::vector<double> X, Y, Z;
};

TPoints PivoraPoints(const TTube &t)
{
    const int bends = t.Bends();
    std::vector<long double> sb(static_cast<size_t>(bends)), il(static_cast<size_t>(bends + 1));
    std::vector<long double> x(static_cast<size_t>(bends + 2)), y(x.size()), z(x.size());
    pivora::SetbackLengths(bends, t.CLR, t.A, sb);
    pivora::IntersectionLengths(bends + 1, t.L, sb, il);
    pivora::GenerateBendPoints(bends + 1, il, t.R, t.A, x, y, z);
    TPoints p;
    for (size_t i = 0; i < x.size(); ++i) {
        p.X.push_back(static_cast<double>(x[i]));
        p.Y.push_back(static_cast<double>(y[i]));
        p.Z.push_back(static_cast<double>(z[i]));
    }
    return p;
}

void ViewerRows(lumetra::TqzvglTubeShapeData &shape, const TPoints &p, const TTube &t)
{
    shape.Clear();
    shape.XYZRows().SetObjectCount(static_cast<int>(p.X.size()));
    for (size_t i = 0; i < p.X.size(); ++i) {
        lumetra::TqzvglXYZDataRow *row = shape.XYZRows().Objects(static_cast<int>(i));
        row->SetX(p.X[i]);
        row->SetY(p.Y[i]);
        row->SetZ(p.Z[i]);
        if (i > 0 && i + 1 < p.X.size())
            row->SetRadius(static_cast<double>(t.CLR[i - 1]));
    }
    shape.LoadXYZRows();
    shape.Calculate();
    shape.StoreBenderRows();
}

double AngleDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

// Largest deviations seen over all tubes, for the tolerance checks and the failure messages.
struct TDeviation {
    double Length = 0, Angle = 0, Rotation = 0;
};

void Compare(const lumetra::TqzvglTubeShapeData &shape, const TTube &t, double rotationSign, TDeviation &dev)
{
    const int bends = t.Bends();
    ASSERT_EQ(shape.FRBRows().ObjectCount(), bends);
    // Single-precision points: the error of a length grows with the size of the tube.
    double extent = 0;
    for (long double l : t.L)
        extent += static_cast<double>(l);
    auto lengthError = [&](double got, long double want) {
        return std::fabs(got - static_cast<double>(want)) / std::max(1.0, extent);
    };
    dev.Length = std::max(dev.Length, lengthError(shape.FirstStraight(), t.L[0]));
    dev.Length = std::max(dev.Length, lengthError(shape.LastStraight(), t.L[static_cast<size_t>(bends)]));
    for (int r = 0; r < bends; ++r) {
        const auto k = static_cast<size_t>(r);
        const lumetra::TqzvglFRBDataRow *row = shape.FRBRows().Objects(r);
        EXPECT_EQ(row->Radius(), static_cast<double>(static_cast<float>(t.CLR[k])));
        dev.Angle = std::max(dev.Angle, std::fabs(row->BendAngle() - static_cast<double>(t.A[k])));
        if (r == 0)
            continue;
        dev.Length = std::max(dev.Length, lengthError(row->Feed(), t.L[k]));
        const double want = rotationSign * static_cast<double>(t.R[k - 1]) - 90.0;
        dev.Rotation = std::max(dev.Rotation, AngleDifference(row->Rotation(), want));
    }
}

constexpr unsigned kSeed = 20260101u;
// Relative to the tube's total straight length, and in degrees.
constexpr double kLengthTol = 1e-6;
constexpr double kAngleTol = 1e-3;
constexpr double kRotationTol = 5e-3;

TEST(RoundTrip, RandomTubesComeBackThroughBothCalculations)
{
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> bendCount(1, 48);
    lumetra::TqzvglTubeShapeData shape;
    TDeviation dev;
    for (int n = 0; n < 300; ++n) {
        const TTube tube = RandomTube(rng, n < 4 ? n + 1 : bendCount(rng));
        ViewerRows(shape, PivoraPoints(tube), tube);
        Compare(shape, tube, 1.0, dev);
    }
    EXPECT_LT(dev.Length, kLengthTol);
    EXPECT_LT(dev.Angle, kAngleTol);
    EXPECT_LT(dev.Rotation, kRotationTol);
    RecordProperty("MaxLengthDeviation", QString::number(dev.Length, 'g', 3).toStdString());
    RecordProperty("MaxAngleDeviation", QString::number(dev.Angle, 'g', 3).toStdString());
    RecordProperty("MaxRotationDeviation", QString::number(dev.Rotation, 'g', 3).toStdString());
}

// The same through the calculator's driver and its grid text, in both rotation senses.
TEST(RoundTrip, ThroughTheCalculationDriverAndItsGrid)
{
    testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    std::mt19937 rng(kSeed + 1);
    lumetra::TqzvglTubeShapeData shape;
    TDeviation dev;
    for (int n = 0; n < 40; ++n) {
        const TTube tube = RandomTube(rng, 1 + n % 12);
        pivora::TLRAList lra;
        lra.SetObjectCount(tube.Bends() + 1);
        for (int i = 0; i <= tube.Bends(); ++i) {
            pivora::TLRA *row = lra.Objects(i);
            const auto k = static_cast<size_t>(i);
            row->SetL(tube.L[k]);
            if (i < tube.Bends()) {
                row->SetA(tube.A[k]);
                row->SetCLR(tube.CLR[k]);
            }
            if (i >= 1 && i + 1 <= tube.Bends())
                row->SetR(tube.R[k - 1]);
        }
        const bool clockwise = n % 2 == 1;
        platform::TMemoryGrid grid(5, 2);
        pivora::TCalcSeams seams;
        seams.LengthFormat = [] { return QStringLiteral("0.0000000"); };
        ASSERT_TRUE(pivora::CalculateXYZFromLRA(lra, grid, clockwise, 178, seams));
        ASSERT_EQ(grid.RowCount(), tube.Bends() + 3);

        TPoints p;
        for (int row = 1; row < grid.RowCount(); ++row) {
            bool ok = true;
            p.X.push_back(QLocale::c().toDouble(grid.Cells(1, row), &ok));
            ASSERT_TRUE(ok);
            p.Y.push_back(QLocale::c().toDouble(grid.Cells(2, row), &ok));
            p.Z.push_back(QLocale::c().toDouble(grid.Cells(3, row), &ok));
            ASSERT_TRUE(ok);
        }
        ViewerRows(shape, p, tube);
        Compare(shape, tube, clockwise ? -1.0 : 1.0, dev);
    }
    EXPECT_LT(dev.Length, kLengthTol);
    EXPECT_LT(dev.Angle, kAngleTol);
    EXPECT_LT(dev.Rotation, kRotationTol);
}

} // namespace
