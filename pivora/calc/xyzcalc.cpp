#include "pivora/calc/xyzcalc.h"

#include "pivora/calc/geometry.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace pivora {

QString NegativeStraightWarning(int row, bool lastRow)
{
    return QStringLiteral("Warning: the straight length of row %1 is negative - check the order of the lengths")
        .arg(lastRow ? QStringLiteral("LL") : QString::number(row));
}

bool SplitLargeBends(int &Bends, std::vector<long double> &L, std::vector<long double> &CLR,
                     std::vector<long double> &A, std::vector<long double> &R, long double splitAngle,
                     int maxBends)
{
    // The arrays keep the sizes the calculation indexes: L Bends+1, A and CLR Bends, R Bends-1.
    L.resize(static_cast<size_t>(std::max(Bends + 1, 1)));
    A.resize(static_cast<size_t>(std::max(Bends, 0)));
    CLR.resize(A.size());
    R.resize(static_cast<size_t>(std::max(Bends - 1, 0)));
    for (;;) {
        const auto it = std::find_if(A.begin(), A.end(), [&](long double a) { return a >= splitAngle; });
        if (it == A.end())
            return true;
        if (Bends >= maxBends)
            return false;
        const auto k = static_cast<size_t>(it - A.begin());
        const long double half = A[k] / 2;
        L.insert(L.begin() + static_cast<std::ptrdiff_t>(k) + 1, 0.0001L);
        R.insert(R.begin() + static_cast<std::ptrdiff_t>(k), 0.0L);
        A[k] = half;
        A.insert(A.begin() + static_cast<std::ptrdiff_t>(k) + 1, half);
        CLR.insert(CLR.begin() + static_cast<std::ptrdiff_t>(k) + 1, CLR[k]);
        ++Bends;
    }
}

namespace {

// The rows as the calculation's arrays: L every row's straight, A and CLR every bend (rows - 1),
// R the rotations between bends (rows - 2), negated for clockwise rotation.
struct TBendArrays {
    std::vector<long double> L, A, CLR, R;
};
TBendArrays BendArrays(const TLRAList &data, bool negateRotations)
{
    const int rows = data.ObjectCount();
    TBendArrays arrays;
    arrays.L.assign(static_cast<size_t>(std::max(rows, 1)), 0.0L);
    arrays.A.assign(static_cast<size_t>(std::max(rows - 1, 0)), 0.0L);
    arrays.CLR.assign(arrays.A.size(), 0.0L);
    arrays.R.assign(static_cast<size_t>(std::max(rows - 2, 0)), 0.0L);
    for (int k = 0; k < rows; ++k)
        arrays.L[static_cast<size_t>(k)] = data.Objects(k)->L();
    for (int k = 1; k <= rows - 2; ++k) {
        const long double r = data.Objects(k)->R();
        arrays.R[static_cast<size_t>(k - 1)] = negateRotations ? -r : r;
    }
    for (int k = 0; k <= rows - 2; ++k) {
        arrays.A[static_cast<size_t>(k)] = data.Objects(k)->A();
        arrays.CLR[static_cast<size_t>(k)] = data.Objects(k)->CLR();
    }
    return arrays;
}

} // namespace

bool PointsHeldAtEverySplit(const TLRAList &data)
{
    // No point lies further from the origin than the polyline through the intersection points is
    // long, turned any way: the sum of its straights, each the row's length and the setbacks on
    // both sides. A smaller split angle cuts a bend into more pieces and never lengthens it (a
    // piece's two setbacks, r tan(a/2) each, shrink faster than the angle a), so the largest split
    // angle gives the longest polyline; where even that splits into too many bends, every split
    // angle does and no point is calculated.
    const int rows = data.ObjectCount();
    if (rows > kMaxLRARows)
        return true;
    int bends = std::max(rows - 1, 0);
    auto [L, A, CLR, R] = BendArrays(data, false);
    if (!SplitLargeBends(bends, L, CLR, A, R, kMaxSplitAngle))
        return true;
    std::vector<long double> SB(static_cast<size_t>(bends), 0.0L);
    SetbackLengths(bends, CLR, A, SB);
    long double reach = 0;
    for (const long double l : L)
        reach += std::fabs(l);
    for (const long double sb : SB)
        reach += 2 * std::fabs(sb);
    // The calculation rounds on the way; a point may lie a little beyond the exact sum.
    return IsHeldValue(reach + reach * 1e-9L);
}

void FillXYZGridCells(platform::ICellGrid &grid, const QString &text)
{
    const int rows = grid.RowCount();
    for (int i = 1; i < rows; ++i) {
        grid.SetCells(1, i, text);
        grid.SetCells(2, i, text);
        grid.SetCells(3, i, text);
        if (i > 1 && i < rows - 1)
            grid.SetCells(4, i, text);
    }
}

TXYZResult CalculateXYZPoints(const TLRAList &data, bool negateRotations, long double splitAngle,
                              const TCalcSeams &seams)
{
    platform::TBusyGuard busy(seams.Busy);
    TXYZResult result;
    const int rows = data.ObjectCount();
    splitAngle = ClampSplitAngle(splitAngle);

    if (seams.Memo)
        seams.Memo->Clear();
    auto warn = [&](const QString &line) {
        if (seams.Memo)
            seams.Memo->Add(line);
        result.Success = false;
    };

    const long double od = seams.OutsideDiameter ? seams.OutsideDiameter() : 0;
    if (od < 0)
        warn(kNegativeODWarning);

    if (rows > kMaxLRARows) {
        warn(kTooManyRowsWarning);
        result.Rows = rows + 2;
        return result;
    }

    const int bends0 = rows - 1; // -1 for an empty list: one point, the origin
    auto [L, A, CLR, R] = BendArrays(data, negateRotations);

    int bends = bends0;
    if (!SplitLargeBends(bends, L, CLR, A, R, splitAngle)) {
        warn(kTooManySplitBendsWarning);
        result.Rows = bends0 + 3;
        return result;
    }

    result.Rows = bends + 3;
    // A negative diameter stops the run with empty cells, but the points are still worked out
    // to tell whether they could be held.
    const bool stopped = !result.Success;
    for (int k = 0; k < rows && !stopped; ++k) {
        if (data.Objects(k)->L() < 0)
            warn(NegativeStraightWarning(k + 1, k == rows - 1));
    }

    const auto points = static_cast<size_t>(bends + 2);
    std::vector<long double> SB(static_cast<size_t>(std::max(bends, 0)), 0.0L);
    std::vector<long double> IL(static_cast<size_t>(std::max(bends + 1, 1)), 0.0L);
    std::vector<long double> X(points, 0.0L), Y(points, 0.0L), Z(points, 0.0L);
    SetbackLengths(bends, CLR, A, SB);
    IntersectionLengths(bends + 1, L, SB, IL);
    GenerateBendPoints(bends + 1, IL, R, A, X, Y, Z);

    result.Points.resize(points);
    for (size_t p = 0; p < points; ++p) {
        TXYZPoint &point = result.Points[p];
        point.X = X[p];
        point.Y = Y[p];
        point.Z = Z[p];
        if (p >= 1 && p + 1 < points)
            point.Radius = CLR[p - 1];
        result.TooLarge = result.TooLarge || !IsHeldValue(point.X) || !IsHeldValue(point.Y) ||
                          !IsHeldValue(point.Z) || !IsHeldValue(point.Radius);
    }
    if (result.TooLarge && !stopped)
        warn(kValuesTooLargeWarning);
    if (stopped || result.TooLarge)
        result.Points.clear();
    return result;
}

void WriteXYZPoints(const std::vector<TXYZPoint> &points, int rows, platform::ICellGrid &grid,
                    const platform::TFloatFormat &format)
{
    grid.SetRowCount(rows);
    if (points.empty()) {
        FillXYZGridCells(grid, QString());
        return;
    }
    // Every data cell is written; a grid keeps a cell's text where the point did not move.
    const int count = static_cast<int>(points.size());
    for (int i = 1; i <= count; ++i) {
        const TXYZPoint &point = points[static_cast<size_t>(i - 1)];
        grid.SetCells(1, i, format.Format(point.X));
        grid.SetCells(2, i, format.Format(point.Y));
        grid.SetCells(3, i, format.Format(point.Z));
        if (i >= 2 && i <= count - 1)
            grid.SetCells(4, i, format.Format(point.Radius));
    }
}

bool CalculateXYZFromLRA(const TLRAList &data, platform::ICellGrid &grid, bool negateRotations,
                         long double splitAngle, const TCalcSeams &seams)
{
    const TXYZResult result = CalculateXYZPoints(data, negateRotations, splitAngle, seams);
    const platform::TFloatFormat format(seams.LengthFormat ? seams.LengthFormat() : QStringLiteral("0.00"),
                                        platform::NumberLocale().decimalPoint());
    WriteXYZPoints(result.Points, result.Rows, grid, format);
    return result.Success;
}

} // namespace pivora
