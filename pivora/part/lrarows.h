// Row routines of the bend list used by the main window's row commands, and the readers of the
// numbers typed into the LRA grid (either decimal separator).
#pragma once

#include "pivora/model/lra.h"
#include "platform/cellgrid.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace pivora {

// TLRAList.Insert / TLRAList.Delete at an index (argument order: index, list).
void InsertLRAItem(int index, TLRAList &list);
void DeleteLRAItem(int index, TLRAList &list);

// Reverses the tube in place: lengths end to end, rotations between the bends end to end, and
// each bend's angle and radius to the mirrored bend. The first row's R and the last row's A and
// CLR keep their values.
void ReverseLRAData(TLRAList &list);

// The grid text with the user's decimal separator turned into "." so the readers of typed
// numbers take either separator.
QString GridNumberText(QStringView text);
// TryTextToFloatOrFraction / ParseDegMinSec / AngleTextToDegrees on a grid text.
bool TryReadGridNumber(QStringView text, long double &value);
long double ReadGridDegMinSec(QStringView text, bool &error);
long double ReadGridAngle(QStringView text, bool &error);

// The same readers with the user's decimal separator fetched once, for reading many cells.
class TGridNumberReader {
public:
    TGridNumberReader();
    QString Text(QStringView text) const;
    bool Number(QStringView text, long double &value) const;
    long double DegMinSec(QStringView text, bool &error) const;

private:
    QString F_Separator;
};

// The cells of an LRA grid of RowCount rows (titles included) that hold no value and show dashes:
// the first row's rotation and the last row's rotation, angle and radius. They are never checked.
constexpr bool IsLRADashCell(int col, int row, int rowCount)
{
    return (col == 2 && row == 1) || (row == rowCount - 1 && row >= 1 && col >= 2 && col <= 4);
}

// The value cells of the LRA grid (rows 1 .. RowCount-1), each read once: lengths (column 1)
// and radii (column 4) with the number reader, rotations (column 2) and bend angles (column 3)
// with the degree reader. InvalidCount counts as the validation does, leaving out the dash
// cells: a length or radius that does not read or is negative, a rotation that does not read,
// a bend angle that does not read or is negative.
class TLRAGridCells {
public:
    explicit TLRAGridCells(const platform::ICellGrid &grid);
    int InvalidCount() const { return F_Invalid; }
    // A length or radius: 0 when the cell does not read or lies outside the grid.
    long double Number(int col, int row) const;
    // A rotation or bend angle and the reader's error (set outside the grid).
    long double Angle(int col, int row, bool &error) const;

private:
    struct TCell {
        long double Value = 0;
        bool Error = true;
    };
    TCell At(int col, int row) const;

    std::vector<std::array<TCell, 5>> F_Rows;
    int F_Invalid = 0;
};

} // namespace pivora
