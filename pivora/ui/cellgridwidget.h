// The screen grid of the main window: a QTableWidget that keeps the (column, row) addressing of
// the cell interface with the fixed title row 0 and title column 0 counted. The titles live in the
// table's header sections, so they stay in place while the cells scroll and can never be edited.
#pragma once

#include "platform/cellgrid.h"

#include <QColor>
#include <QTableWidget>

namespace pivora {

class TCellGridWidget final : public QTableWidget, public platform::ICellGrid {
    Q_OBJECT

public:
    // cols and rows count the fixed column and row.
    TCellGridWidget(int cols, int rows, QWidget *parent = nullptr);

    int RowCount() const override { return rowCount() + 1; }
    // A current cell in a row that goes moves to the new last row without a CellSelected: that
    // signal reports the user's selections only.
    void SetRowCount(int rows) override;
    int ColCount() const override { return columnCount() + 1; }
    QString Cells(int col, int row) const override;
    void SetCells(int col, int row, const QString &text) override;
    // A cell without a colour of its own shows (and reads as) the grid colour.
    QColor Colors(int col, int row) const override;
    void SetColors(int col, int row, const QColor &color) override;

    // Background of every cell that has no colour of its own.
    QColor GridColor() const { return F_GridColor; }
    void SetGridColor(const QColor &color);

    // Whether the user may edit the value cells (the fixed cells never are).
    bool Editable() const { return F_Editable; }
    void SetEditable(bool editable);

    // Current cell in grid addressing (row 0 / column 0 never: a table without rows gives -1).
    int CurrentGridRow() const { return currentRow() < 0 ? -1 : currentRow() + 1; }
    int CurrentGridCol() const { return currentColumn() < 0 ? -1 : currentColumn() + 1; }
    void SetCurrentGridCell(int col, int row);
    // First and last grid row of the selection (the current row when nothing is selected).
    int SelectionTop() const;
    int SelectionBottom() const;
    // Width of the fixed title column and the height of one row.
    int FixedColWidth() const;
    int DefaultRowHeight() const;
    void SetDataColWidth(int col, int width);

    // What a finished edit of the user does: the text goes into the cell, then CellValidate is
    // sent (queued, so it runs once the editor has closed). Tests call it in place of typing.
    void CommitCellText(int col, int row, const QString &text);

    // Tab-separated text of the whole grid or of the selected cells, and the whole grid as HTML.
    QString GridAsText() const;
    QString SelectionAsText() const;
    QString GridAsHtml() const;
    // The selected block of value cells as (left, top, right, bottom) in grid addressing, or the
    // current cell; false when there is neither.
    bool SelectionRect(int &left, int &top, int &right, int &bottom) const;

    // The cell font; the fixed cells show it in bold.
    void SetGridFont(const QFont &font);

signals:
    // A cell edited by the user was left: (col, row, new text), in grid addressing.
    void CellValidate(int col, int row, const QString &text);
    // The user (or the program through SetCurrentGridCell) made (col, row) the current cell, in
    // grid addressing; not sent when a change of the row count moves the current cell.
    void CellSelected(int col, int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    QTableWidgetItem *ItemAt(int col, int row);
    void MoveDown();
    // Whether a cell editor is open with the focus. The view's state alone cannot tell: removing
    // rows (any rows) sets it back to "not editing" while an editor in another row stays open.
    bool EditorHasFocus() const;

    QColor F_GridColor;
    QString F_CornerText;
    bool F_Editable = true;
    bool F_SettingRowCount = false;
    bool F_MovingCurrent = false;
};

} // namespace pivora
