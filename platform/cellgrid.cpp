#include "platform/cellgrid.h"

#include <algorithm>

namespace platform {

TMemoryGrid::TMemoryGrid(int cols, int rows) : F_Cols(std::max(cols, 0)), F_Rows(0)
{
    SetRowCount(rows);
}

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
    return InGrid(col, row) ? F_Colors[static_cast<size_t>(row) * F_Cols + col] : QColor();
}

void TMemoryGrid::SetColors(int col, int row, const QColor &color)
{
    if (InGrid(col, row))
        F_Colors[static_cast<size_t>(row) * F_Cols + col] = color;
}

} // namespace platform
