// The calculation driver: bender data (internal form) to the centreline's intersection points,
// written with each bend's radius into the XYZ grid (columns 1..3 X, Y, Z; column 4 the radius on
// the corner rows). Bends at or above the split angle are halved first.
#pragma once

#include "pivora/model/lra.h"
#include "pivora/model/splitangle.h"
#include "platform/busy.h"
#include "platform/cellgrid.h"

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

// Runs the calculation; true when the points were written, false when a warning stopped it
// (the grid then has the rows of the tube with empty data cells).
bool CalculateXYZFromLRA(const TLRAList &data, platform::ICellGrid &grid, bool negateRotations,
                         long double splitAngle, const TCalcSeams &seams);

} // namespace pivora
