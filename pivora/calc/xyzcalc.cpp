#include "pivora/calc/xyzcalc.h"

#include "pivora/calc/geometry.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace pivora {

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

bool CalculateXYZFromLRA(const TLRAList &data, platform::ICellGrid &grid, bool negateRotations,
                         long double splitAngle, const TCalcSeams &seams)
{
    platform::TBusyGuard busy(seams.Busy);
    bool result = true;
    const int rows = data.ObjectCount();
    splitAngle = ClampSplitAngle(splitAngle);

    if (seams.Memo)
        seams.Memo->Clear();
    auto warn = [&](const QString &line) {
        if (seams.Memo)
            seams.Memo->Add(line);
        result = false;
    };

    const long double od = seams.OutsideDiameter ? seams.OutsideDiameter() : 0;
    if (od < 0)
        warn(kNegativeODWarning);

    if (rows > kMaxLRARows) {
        warn(kTooManyRowsWarning);
        grid.SetRowCount(rows + 2);
        FillXYZGridCells(grid, QString());
        return false;
    }

    const int bends0 = rows - 1; // -1 for an empty list: one point, the origin
    std::vector<long double> L(static_cast<size_t>(std::max(rows, 1)), 0.0L);
    std::vector<long double> A(static_cast<size_t>(std::max(bends0, 0)), 0.0L);
    std::vector<long double> CLR(A.size(), 0.0L);
    std::vector<long double> R(static_cast<size_t>(std::max(bends0 - 1, 0)), 0.0L);
    for (int k = 0; k < rows; ++k)
        L[static_cast<size_t>(k)] = data.Objects(k)->L();
    for (int k = 1; k <= rows - 2; ++k) {
        const long double r = data.Objects(k)->R();
        R[static_cast<size_t>(k - 1)] = negateRotations ? -r : r;
    }
    for (int k = 0; k <= rows - 2; ++k) {
        A[static_cast<size_t>(k)] = data.Objects(k)->A();
        CLR[static_cast<size_t>(k)] = data.Objects(k)->CLR();
    }

    int bends = bends0;
    if (!SplitLargeBends(bends, L, CLR, A, R, splitAngle)) {
        warn(kTooManySplitBendsWarning);
        grid.SetRowCount(bends0 + 3);
        FillXYZGridCells(grid, QString());
        return false;
    }

    grid.SetRowCount(bends + 3);
    FillXYZGridCells(grid, QString());
    if (!result)
        return false;

    const auto points = static_cast<size_t>(bends + 2);
    std::vector<long double> SB(static_cast<size_t>(std::max(bends, 0)), 0.0L);
    std::vector<long double> IL(static_cast<size_t>(std::max(bends + 1, 1)), 0.0L);
    std::vector<long double> X(points, 0.0L), Y(points, 0.0L), Z(points, 0.0L);
    SetbackLengths(bends, CLR, A, SB);
    IntersectionLengths(bends + 1, L, SB, IL);
    GenerateBendPoints(bends + 1, IL, R, A, X, Y, Z);

    const QString mask = seams.LengthFormat ? seams.LengthFormat() : QStringLiteral("0.00");
    const QLocale locale = platform::NumberLocale();
    for (int i = 1; i <= bends + 2; ++i) {
        const auto p = static_cast<size_t>(i - 1);
        grid.SetCells(1, i, platform::FormatFloat(mask, X[p], locale));
        grid.SetCells(2, i, platform::FormatFloat(mask, Y[p], locale));
        grid.SetCells(3, i, platform::FormatFloat(mask, Z[p], locale));
        if (i >= 2 && i <= bends + 1)
            grid.SetCells(4, i, platform::FormatFloat(mask, CLR[static_cast<size_t>(i - 2)], locale));
    }
    return true;
}

} // namespace pivora
