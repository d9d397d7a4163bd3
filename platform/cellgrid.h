// The narrow cell interface through which calculations and fills write grids, so they run
// headless. Cells are addressed (column, row) with the fixed title row 0 and title column 0
// counted, as on screen.
#pragma once

#include <QColor>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

class ICellGrid {
public:
    virtual ~ICellGrid() = default;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual int ColCount() const = 0;
    virtual QString Cells(int col, int row) const = 0;
    virtual void SetCells(int col, int row, const QString &text) = 0;
    virtual QColor Colors(int col, int row) const = 0;
    virtual void SetColors(int col, int row, const QColor &color) = 0;
};

// Puts tab-separated text (lines split at CR LF, CR or LF, trailing empty lines dropped) into the
// value cells of Grid from (Col, Row) on, never past the last row or column; the cells written are
// listed in Written (col, row pairs; may be null). LastCol and LastRow (when >= 1) bound the cells
// written, for pasting into a selection. Returns false when part of the text did not fit.
bool PasteCellText(ICellGrid &grid, const QString &text, int col, int row, std::vector<std::pair<int, int>> *written,
                   int lastCol = -1, int lastRow = -1);

// A grid held in memory: the stand-in for a screen grid in tests and work copies.
// Reads outside the grid give an empty text and an invalid colour; writes outside are ignored.
// A cell without a colour of its own reads as the grid colour (invalid unless set).
class TMemoryGrid final : public ICellGrid {
public:
    TMemoryGrid(int cols, int rows);
    int RowCount() const override { return F_Rows; }
    void SetRowCount(int rows) override;
    int ColCount() const override { return F_Cols; }
    QString Cells(int col, int row) const override;
    void SetCells(int col, int row, const QString &text) override;
    QColor Colors(int col, int row) const override;
    void SetColors(int col, int row, const QColor &color) override;
    QColor GridColor() const { return F_GridColor; }
    void SetGridColor(const QColor &color) { F_GridColor = color; }

private:
    bool InGrid(int col, int row) const { return col >= 0 && col < F_Cols && row >= 0 && row < F_Rows; }
    int F_Cols;
    int F_Rows;
    std::vector<QString> F_Texts;
    std::vector<QColor> F_Colors;
    QColor F_GridColor;
};

} // namespace platform
