/*
 * Implements the headless grid and the tab-separated paste that writes into any ICellGrid.
 * TMemoryGrid keeps texts and colours in two vectors of equal length, cell (col, row) at index row
 * * cols + col. The column count is fixed at construction, so changing the row count keeps the
 * earlier rows' cells where they were.
 */
#include "platform/cellgrid.h"

#include <QStringList>

#include <algorithm>

namespace platform {

TMemoryGrid::TMemoryGrid(int cols, int rows) : F_Cols(std::max(cols, 0)), F_Rows(0)
{
    SetRowCount(rows);
}

// Growing appends empty rows with invalid colours, shrinking drops the last rows, and a negative
// count is taken as 0.
void TMemoryGrid::SetRowCount(int rows)
{
    F_Rows = std::max(rows, 0);
    F_Texts.resize(static_cast<size_t>(F_Rows) * static_cast<size_t>(F_Cols));
    F_Colors.resize(F_Texts.size());
}

QString TMemoryGrid::Cells(int col, int row) const
{
    return InGrid(col, row) ? F_Texts[static_cast<size_t>(row) * F_Cols + col] : QString();
}

void TMemoryGrid::SetCells(int col, int row, const QString &text)
{
    if (InGrid(col, row))
        F_Texts[static_cast<size_t>(row) * F_Cols + col] = text;
}

QColor TMemoryGrid::Colors(int col, int row) const
{
    if (!InGrid(col, row))
        return QColor();
    const QColor &own = F_Colors[static_cast<size_t>(row) * F_Cols + col];
    // An invalid colour marks a cell without one of its own, so SetColors with QColor() brings
    // back the grid colour.
    return own.isValid() ? own : F_GridColor;
}

void TMemoryGrid::SetColors(int col, int row, const QColor &color)
{
    if (InGrid(col, row))
        F_Colors[static_cast<size_t>(row) * F_Cols + col] = color;
}

bool PasteCellText(ICellGrid &grid, const QString &text, int col, int row, std::vector<std::pair<int, int>> *written,
                   int lastCol, int lastRow)
{
    // A bound of 0 or less means up to the grid's last column or row.
    if (lastCol < 1)
        lastCol = grid.ColCount() - 1;
    if (lastRow < 1)
        lastRow = grid.RowCount() - 1;
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    QStringList lines = body.split(u'\n');
    // A trailing empty line is dropped, but an empty line in the middle stays and blanks the cell
    // at Col in its row. Empty text writes nothing and returns true.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool fitted = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        const int r = row + i;
        for (int j = 0; j < cells.size(); ++j) {
            const int c = col + j;
            // Row 0 and column 0 hold titles and are never written. A cell outside is skipped
            // while the rest is still pasted: a line of three tab-separated cells pasted at (1, 1)
            // into a grid of 3 columns writes (1, 1) and (2, 1) and returns false.
            if (r < 1 || c < 1 || r > lastRow || c > lastCol || r >= grid.RowCount() || c >= grid.ColCount()) {
                fitted = false;
                continue;
            }
            grid.SetCells(c, r, cells[j]);
            if (written)
                written->emplace_back(c, r);
        }
    }
    return fitted;
}

} // namespace platform
