/*
 * ReverseLRAData mirrors a bend list through a copy of its old values. The grid readers turn the
 * user's decimal separator into "." before the shared number, degree and angle readers run.
 * TGridNumberReader fetches the separator once. TLRAGridCells reads every value cell once at
 * construction and counts the invalid ones, so later lookups do not parse again.
 */
#include "pivora/part/lrarows.h"

#include "pivora/model/numtext.h"

#include "platform/numbers.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace pivora {

void InsertLRAItem(int index, TLRAList &list) { list.Insert(index); }

void DeleteLRAItem(int index, TLRAList &list) { list.Delete(index); }

void ReverseLRAData(TLRAList &list)
{
    const int n = list.ObjectCount();
    if (n < 1)
        return;
    // The copy is needed because the writes below overwrite values still to be read.
    std::vector<TLRA> old(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        old[static_cast<size_t>(i)].AssignFrom(*list.Objects(i));
    // For n = 3: L takes rows 2, 1, 0; R is written only on row 1, from row 1; A and CLR of row 0
    // go to row 1 and those of row 1 to row 0. Rows 0 and n-1 keep their R, and row n-1 keeps its
    // A and CLR.
    for (int i = 0; i < n; ++i)
        list.Objects(i)->SetL(old[static_cast<size_t>(n - 1 - i)].L());
    for (int j = 1; j <= n - 2; ++j)
        list.Objects(j)->SetR(old[static_cast<size_t>(n - 1 - j)].R());
    for (int b = 0; b <= n - 2; ++b) {
        TLRA *target = list.Objects(n - 2 - b);
        target->SetA(old[static_cast<size_t>(b)].A());
        target->SetCLR(old[static_cast<size_t>(b)].CLR());
    }
}

QString GridNumberText(QStringView text)
{
    return platform::WithDotSeparator(text);
}

bool TryReadGridNumber(QStringView text, long double &value)
{
    return TryTextToFloatOrFraction(GridNumberText(text), value);
}

long double ReadGridDegMinSec(QStringView text, bool &error) { return ParseDegMinSec(GridNumberText(text), error); }

long double ReadGridAngle(QStringView text, bool &error) { return AngleTextToDegrees(GridNumberText(text), error); }

TGridNumberReader::TGridNumberReader() : F_Separator(QLocale().decimalPoint()) {}

QString TGridNumberReader::Text(QStringView text) const
{
    QString t = text.toString();
    // In a locale with "," the text "2,5" becomes "2.5"; with "." the text is left as it is.
    if (!F_Separator.isEmpty() && F_Separator != u".")
        t.replace(F_Separator, QStringLiteral("."));
    return t;
}

bool TGridNumberReader::Number(QStringView text, long double &value) const
{
    return TryTextToFloatOrFraction(Text(text), value);
}

long double TGridNumberReader::DegMinSec(QStringView text, bool &error) const
{
    return ParseDegMinSec(Text(text), error);
}

TLRAGridCells::TLRAGridCells(const platform::ICellGrid &grid)
{
    const TGridNumberReader read;
    const int rc = grid.RowCount();
    // Row 0, the titles, is sized but never read; At turns it away.
    F_Rows.resize(static_cast<size_t>(std::max(rc, 0)));
    for (int r = 1; r < rc; ++r) {
        auto &row = F_Rows[static_cast<size_t>(r)];
        for (int c : {1, 4})
            row[static_cast<size_t>(c)].Error = !read.Number(grid.Cells(c, r), row[static_cast<size_t>(c)].Value);
        for (int c : {2, 3})
            row[static_cast<size_t>(c)].Value = read.DegMinSec(grid.Cells(c, r), row[static_cast<size_t>(c)].Error);
    }
    const auto invalidNumber = [](const TCell &cell) { return int(cell.Error) + int(cell.Value < 0); };
    // For a grid of 4 rows: lengths are checked on rows 1 to 3, rotations on row 2 only, angles
    // and radii on rows 1 and 2; the first row's rotation and the last row's other cells are the
    // dash cells.
    for (int r = 1; r <= rc - 1; ++r)
        F_Invalid += invalidNumber(At(1, r));
    for (int r = 2; r <= rc - 2; ++r)
        F_Invalid += int(At(2, r).Error);
    for (int r = 1; r <= rc - 2; ++r) {
        const TCell angle = At(3, r);
        F_Invalid += int(angle.Error || angle.Value < 0);
        F_Invalid += invalidNumber(At(4, r));
    }
}

TLRAGridCells::TCell TLRAGridCells::At(int col, int row) const
{
    // Outside the grid the default cell is returned: value 0 with the error set.
    if (col < 1 || col > 4 || row < 1 || row >= static_cast<int>(F_Rows.size()))
        return {};
    return F_Rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

long double TLRAGridCells::Number(int col, int row) const
{
    return At(col, row).Value;
}

long double TLRAGridCells::Angle(int col, int row, bool &error) const
{
    const TCell cell = At(col, row);
    error = cell.Error;
    return cell.Value;
}

} // namespace pivora
