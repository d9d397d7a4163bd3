// The calculation driver: bender data (internal form) to the centreline's intersection points,
// written with each bend's radius into the XYZ grid (columns 1..3 X, Y, Z; column 4 the radius on
// the corner rows). Bends at or above the split angle are halved first.
#pragma once

#include "pivora/model/lra.h"
#include "pivora/model/splitangle.h"
#include "platform/busy.h"
#include "platform/cellgrid.h"
#include "platform/numbers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace pivora {

// The notification memo that collects the warnings of the last run.
class INotificationMemo {
public:
    virtual ~INotificationMemo() = default;
    virtual void Clear() = 0;
    virtual void Add(const QString &line) = 0;
};

// A memo held as a list of lines.
class TLinesMemo final : public INotificationMemo {
public:
    void Clear() override { F_Lines.clear(); }
    void Add(const QString &line) override { F_Lines.append(line); }
    const QStringList &Lines() const { return F_Lines; }

private:
    QStringList F_Lines;
};

// What the driver reads and writes around the grid: the outside diameter, the length mask, the
// memo and the busy cursor. Unset seams read as 0, "0.00", no memo and no cursor.
struct TCalcSeams {
    std::function<long double()> OutsideDiameter;
    std::function<QString()> LengthFormat;
    INotificationMemo *Memo = nullptr;
    platform::IBusyIndicator *Busy = nullptr;
};

inline const QString kNegativeODWarning = QStringLiteral("Warning: OD value is negative - change to positive");
inline const QString kTooManyRowsWarning =
    QStringLiteral("Warning: more than 101 rows - the calculation holds at most 100 bends");
inline const QString kTooManySplitBendsWarning =
    QStringLiteral("Warning: more than 100 bends after splitting large bends - raise the split angle");
// Points beyond the largest value a part holds (IsHeldValue) are no points: the run stops with
// empty cells rather than write texts that read back as no number or none at all.
inline const QString kValuesTooLargeWarning =
    QStringLiteral("Warning: the values are too large - the points cannot be calculated");
// A straight of negative length (absolute lengths out of order, a cut length too short) folds the
// tube back on itself; the points are still calculated, but the run does not count as a success.
// Row is 1-based; the last row is named "LL" as in the LRA grid.
QString NegativeStraightWarning(int row, bool lastRow);

// Halves the first bend at or above the split angle, again and again, until none is left or the
// bends would exceed maxBends. L holds Bends+1 straights, A and CLR Bends bends, R Bends-1
// rotations (R[j] between bend j and j+1); all grow with each split. Returns false when it stopped
// at maxBends (the arrays then hold a partly split tube).
bool SplitLargeBends(int &Bends, std::vector<long double> &L, std::vector<long double> &CLR,
                     std::vector<long double> &A, std::vector<long double> &R, long double splitAngle,
                     int maxBends = kMaxBends);

// Sets columns 1..3 of every data row to text, and column 4 on the rows between the first and
// the last data row.
void FillXYZGridCells(platform::ICellGrid &grid, const QString &text);

// One calculated point: X, Y, Z, and the bend radius at it (0 at the two end points).
struct TXYZPoint {
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
    long double Radius = 0;
};

// What a calculation gives: the rows of the XYZ grid (points + the title row), the points (none
// when a warning stopped it), whether it ran without a warning, and whether the points were too
// large to hold (also found when a negative diameter stops the run).
struct TXYZResult {
    bool Success = true;
    bool TooLarge = false;
    int Rows = 2;
    std::vector<TXYZPoint> Points;
};

// Whether every point a calculation of the rows gives is held (IsHeldValue), whatever the split
// angle and the rotation direction: a data file carries neither, so the rows it saves are
// calculated with those set when it is opened. True also where every split angle splits the bends
// into more than a part holds (no points at all).
bool PointsHeldAtEverySplit(const TLRAList &data);

// Runs the calculation into numbers (the seams' length mask is not used).
TXYZResult CalculateXYZPoints(const TLRAList &data, bool negateRotations, long double splitAngle,
                              const TCalcSeams &seams);

// Writes points into the grid with Rows rows (points + the title row): the points formatted with
// Format (columns 1..3 of every data row, column 4 between the first and the last), or empty data
// cells when there are none.
void WriteXYZPoints(const std::vector<TXYZPoint> &points, int rows, platform::ICellGrid &grid,
                    const platform::TFloatFormat &format);

// Runs the calculation; true when the points were written without a warning. False when a
// warning stopped it (the grid then has the rows of the tube with empty data cells) or when a row
// has a negative straight (the points are written, the memo names the row).
bool CalculateXYZFromLRA(const TLRAList &data, platform::ICellGrid &grid, bool negateRotations,
                         long double splitAngle, const TCalcSeams &seams);

} // namespace pivora
