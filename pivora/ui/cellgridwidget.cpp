/*
 * Maps grid addressing onto a QTableWidget: grid cell (c, r) is table item (r-1, c-1), row 0 and
 * column 0 are header items, and the corner (0, 0) is a string kept in the widget. A user's edit
 * passes through TCommitDelegate, which writes the cell with SetCells and queues CellValidate. The
 * signal therefore arrives after the editor has closed. Enter is handled in two places:
 * keyPressEvent moves down when no editor has focus, and closeEditor moves down after an editor
 * commits. F_MovingCurrent marks closes caused by a move of the current cell, and
 * F_SettingRowCount silences CellSelected while rows are removed. The copy helpers build
 * tab-separated text and HTML from Cells.
 */
#include "pivora/ui/cellgridwidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

namespace pivora {

namespace {

// Hands a finished edit to the grid instead of writing the model itself, so every edit of the
// user takes the validation road exactly once.
class TCommitDelegate final : public QStyledItemDelegate {
public:
    // The delegate is parented to the grid, so it never outlives the F_Grid pointer it keeps.
    explicit TCommitDelegate(TCellGridWidget *grid) : QStyledItemDelegate(grid), F_Grid(grid) {}

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Editors other than a QLineEdit fall back to the default write into the model.
        const auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // The model index counts data cells from 0; adding 1 turns it into grid addressing with
        // the title row and column counted.
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const QString text = line->text();
        // Leaving a cell without changing its text is no edit: Tab and Enter walk through cells
        // (the dash cells among them) without validating what the user never typed.
        if (text == F_Grid->Cells(col, row))
            return;
        // For a line edit the base setModelData is never called, so this is the only write of the
        // edited text.
        F_Grid->SetCells(col, row, text);
        // Sent once the editor has closed: the road that follows disables the window.
        QPointer<TCellGridWidget> grid(F_Grid);
        // The QPointer makes the queued call do nothing if the grid is destroyed before it runs;
        // col, row and text are captured by value.
        QMetaObject::invokeMethod(
            F_Grid,
            [grid, col, row, text] {
                if (grid)
                    emit grid->CellValidate(col, row, text);
            },
            Qt::QueuedConnection);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The current cell is drawn in bold.
        if (index == F_Grid->currentIndex())
            option->font.setBold(true);
    }

private:
    TCellGridWidget *F_Grid;
};

// Escapes &, < and > in a cell text, so that GridAsHtml shows it as text.
QString HtmlEscaped(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

// The table has one row and one column fewer than the grid counts, because the titles are headers:
// cols 5, rows 10 gives a 9 × 4 table; counts below 1 give 0.
TCellGridWidget::TCellGridWidget(int cols, int rows, QWidget *parent)
    : QTableWidget(std::max(rows - 1, 0), std::max(cols - 1, 0), parent), F_GridColor(Qt::white)
{
    setItemDelegate(new TCommitDelegate(this));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // Rows are fixed at 22 pixels, the value DefaultRowHeight reports.
    horizontalHeader()->setFixedHeight(22);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(64);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetEditable(true);
    // Creates an empty header item for each data column so that title texts have an item to live
    // in; title column items are created by SetCells on demand.
    for (int c = 1; c < ColCount(); ++c)
        setHorizontalHeaderItem(c - 1, new QTableWidgetItem());
    // Converts the table cell to grid addressing. Nothing is sent while SetRowCount runs, or when
    // the current cell is cleared (row or col is -1).
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (!F_SettingRowCount && row >= 0 && col >= 0)
            emit CellSelected(col + 1, row + 1);
    });
    // Besides storing the colour, this sets the palette's Base, which is what cells without a
    // brush are painted with.
    SetGridColor(Qt::white);
}

void TCellGridWidget::SetRowCount(int rows)
{
    // rows counts the title row, so SetRowCount(1) leaves a table without data rows.
    const int keep = std::max(rows - 1, 0);
    if (keep == rowCount())
        return;
    // Removing rows moves a current cell that was in them while the rows are half gone: whoever
    // hears of it then finds the grid in no state to be worked on.
    const QScopedValueRollback<bool> setting(F_SettingRowCount, true);
    // The rollback sets the flag back when the function returns, so a current cell moved by the
    // removal sends no CellSelected.
    setRowCount(keep);
}

QString TCellGridWidget::Cells(int col, int row) const
{
    // Outside the grid the text is empty; a missing header or data item also reads as empty.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
    if (col == 0 && row == 0)
        return F_CornerText;
    if (row == 0) {
        const QTableWidgetItem *h = horizontalHeaderItem(col - 1);
        return h ? h->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem *h = verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void TCellGridWidget::SetCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    if (col == 0 && row == 0) {
        F_CornerText = text;
        return;
    }
    // Title texts live in header items; the text is written only when it differs, and a missing
    // item is created with the text.
    if (row == 0 || col == 0) {
        QTableWidgetItem *h = row == 0 ? horizontalHeaderItem(col - 1) : verticalHeaderItem(row - 1);
        if (h) {
            if (h->text() != text)
                h->setText(text);
        } else if (row == 0) {
            setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
        } else {
            setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        }
        return;
    }
    QTableWidgetItem *cell = item(row - 1, col - 1);
    if (!cell) {
        // A missing item already reads as empty, so an empty text creates no item.
        if (text.isEmpty())
            return;
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
        return;
    }
    if (cell->text() != text)
        cell->setText(text);
}

QColor TCellGridWidget::Colors(int col, int row) const
{
    // Title cells and cells outside the grid give an invalid QColor.
    if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount())
        return {};
    const QTableWidgetItem *cell = item(row - 1, col - 1);
    if (!cell || cell->background().style() == Qt::NoBrush)
        return F_GridColor;
    return cell->background().color();
}

void TCellGridWidget::SetColors(int col, int row, const QColor &color)
{
    if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount())
        return;
    // ItemAt creates an item when the cell has none, so that the colour has somewhere to be
    // stored.
    QTableWidgetItem *cell = ItemAt(col, row);
    if (cell->background().style() == Qt::NoBrush || cell->background().color() != color)
        cell->setBackground(QBrush(color));
}

void TCellGridWidget::SetGridColor(const QColor &color)
{
    F_GridColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TCellGridWidget::SetEditable(bool editable)
{
    F_Editable = editable;
    if (editable) {
        // With AnyKeyPressed, typing on a selected cell opens its editor at once.
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TCellGridWidget::SetCurrentGridCell(int col, int row)
{
    // Title cells cannot become current; such requests and those outside the grid are ignored.
    if (col >= 1 && row >= 1 && col < ColCount() && row < RowCount())
        setCurrentCell(row - 1, col - 1);
}

int TCellGridWidget::SelectionTop() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return CurrentGridRow();
    // Takes the smallest top row over all ranges and adds 1 to give a grid row.
    int top = ranges.first().topRow();
    for (const auto &r : ranges)
        top = std::min(top, r.topRow());
    return top + 1;
}

int TCellGridWidget::SelectionBottom() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return CurrentGridRow();
    int bottom = ranges.first().bottomRow();
    for (const auto &r : ranges)
        bottom = std::max(bottom, r.bottomRow());
    return bottom + 1;
}

// The vertical header's width is the width of the fixed title column.
int TCellGridWidget::FixedColWidth() const { return verticalHeader()->width(); }

int TCellGridWidget::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TCellGridWidget::SetDataColWidth(int col, int width)
{
    if (col >= 1 && col < ColCount())
        setColumnWidth(col - 1, width);
}

void TCellGridWidget::CommitCellText(int col, int row, const QString &text)
{
    // Unlike the delegate, this emits CellValidate even when the text equals the cell's old text.
    SetCells(col, row, text);
    emit CellValidate(col, row, text);
}

QString TCellGridWidget::GridAsText() const
{
    QStringList lines;
    for (int r = 0; r < RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColCount(); ++c)
            cells << Cells(c, r);
        lines << cells.join(u'\t');
    }
    // Every line ends in CR LF, the last one too; a 2 × 2 grid with a, b, c, d gives
    // "a\tb\r\nc\td\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool TCellGridWidget::SelectionRect(int &left, int &top, int &right, int &bottom) const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // Without a selection the current cell alone is the rectangle; a current row or column of -1
    // means there is none.
    if (ranges.isEmpty()) {
        if (currentRow() < 0 || currentColumn() < 0)
            return false;
        top = bottom = currentRow() + 1;
        left = right = currentColumn() + 1;
        return true;
    }
    // Builds the bounding box of all ranges in table indices, then adds 1 to each edge to give
    // grid addressing.
    top = ranges.first().topRow();
    bottom = ranges.first().bottomRow();
    left = ranges.first().leftColumn();
    right = ranges.first().rightColumn();
    for (const auto &r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
    ++top;
    ++bottom;
    ++left;
    ++right;
    return true;
}

QString TCellGridWidget::SelectionAsText() const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!SelectionRect(left, top, right, bottom))
        return {};
    QStringList lines;
    // Every cell inside the bounding rectangle is copied, whether or not it is itself selected.
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << Cells(c, r);
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TCellGridWidget::SetGridFont(const QFont &font)
{
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    // Bold header fonts make the fixed title cells show the cell font in bold.
    horizontalHeader()->setFont(bold);
    verticalHeader()->setFont(bold);
}

QString TCellGridWidget::GridAsHtml() const
{
    QString html = QStringLiteral("<html><body><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n");
    for (int r = 0; r < RowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < ColCount(); ++c) {
            // Cells of the title row and the title column become th cells, all others td.
            const bool fixed = r == 0 || c == 0;
            html += fixed ? QStringLiteral("<th>") : QStringLiteral("<td>");
            html += HtmlEscaped(Cells(c, r));
            html += fixed ? QStringLiteral("</th>") : QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table></body></html>\r\n");
    return html;
}

bool TCellGridWidget::EditorHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    // An open cell editor is a child of the viewport, so a focus widget inside the viewport counts
    // as editing even when the view's state says otherwise.
    return state() == QAbstractItemView::EditingState || (focus && viewport()->isAncestorOf(focus));
}

void TCellGridWidget::keyPressEvent(QKeyEvent *event)
{
    // Enter in a cell editor reaches the grid too (the editor passes it on), but it is the
    // editor's: its delegate commits and closes it (queued), and the close moves down. Moving here
    // as well would close it first, and the queued commit would then find no editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !EditorHasFocus()) {
        // With no editor open, Enter moves the current cell down one row in the same column.
        MoveDown();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TCellGridWidget::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a line editor closes it with SubmitModelCache; Tab and Escape close with other
    // hints and do not move down here.
    QTableWidget::closeEditor(editor, hint);
    // Enter in the editor moves down as Enter on the grid does; an editor that closes because the
    // current cell moved on (the program moved it) stays with that move.
    if (hint == QAbstractItemDelegate::SubmitModelCache && !F_MovingCurrent)
        MoveDown();
}

void TCellGridWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The flag is set only while the base class handles the move, so a closeEditor it triggers
    // sees it and leaves the move alone.
    const QScopedValueRollback<bool> moving(F_MovingCurrent, true);
    QTableWidget::currentChanged(current, previous);
}

QTableWidgetItem *TCellGridWidget::ItemAt(int col, int row)
{
    // Creates a blank item when the cell has none, so callers always get an item.
    QTableWidgetItem *cell = item(row - 1, col - 1);
    if (!cell) {
        cell = new QTableWidgetItem();
        setItem(row - 1, col - 1, cell);
    }
    return cell;
}

void TCellGridWidget::MoveDown()
{
    // On the last row, or with no current cell, nothing moves.
    if (currentRow() >= 0 && currentRow() + 1 < rowCount())
        setCurrentCell(currentRow() + 1, currentColumn());
}

} // namespace pivora
