/*
 * Prints a cell grid as a ruled table, page by page, and returns the page count. Column widths are
 * measured once over every row in the bold font. When their sum exceeds the page width, the
 * columns are scaled down in proportion. Each page then draws row 0 followed by as many data rows
 * as fit below it.
 */
#include "pivora/ui/gridprint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace pivora {

int PrintCellGrid(const platform::ICellGrid &grid, const QFont &font, QPrinter &printer)
{
    QPainter painter;
    // If the printer cannot be opened, nothing is drawn and 0 pages are reported.
    if (!painter.begin(&printer))
        return 0;
    QFont cellFont(font);
    // The point size is at least 9. A font without a point size (pixel-sized, so pointSizeF() is
    // not positive) gets 9.
    cellFont.setPointSizeF(font.pointSizeF() > 0 ? std::max(font.pointSizeF(), 9.0) : 9.0);
    QFont boldFont(cellFont);
    boldFont.setBold(true);
    painter.setFont(cellFont);
    // Measured in the bold font, the wider of the two, so that bold title and first-column texts
    // fit too. Measuring on the printer's device gives widths in the same pixels as the page
    // rectangle.
    const QFontMetricsF metrics(boldFont, painter.device());
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal pad = metrics.averageCharWidth();
    const qreal rowHeight = metrics.height() * 1.5;

    const int cols = grid.ColCount();
    const int rows = grid.RowCount();
    std::vector<qreal> widths(static_cast<size_t>(cols), 0);
    // Each column is as wide as its widest text, title row included, plus one average character
    // width on either side.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            widths[static_cast<size_t>(c)] =
                std::max(widths[static_cast<size_t>(c)], metrics.horizontalAdvance(grid.Cells(c, r)) + 2 * pad);
    qreal total = 0;
    for (qreal w : widths)
        total += w;
    // The columns are scaled in proportion. For example, widths 600 and 400 on an 800-wide page
    // give a factor of 0.8, so 480 and 320. The total > 0 test keeps the division away from zero.
    if (total > page.width() && total > 0)
        for (qreal &w : widths)
            w *= page.width() / total;

    // At least 2 rows per page, the title row and one data row, so every page advances r and the
    // loop ends even when the page holds less than two rows.
    const int rowsPerPage = std::max(2, static_cast<int>(page.height() / rowHeight));
    int pages = 0;
    // r is the next data row to print. Row 0 is the title row, drawn again on every page.
    int r = 1;
    // A do-while, so a grid with only its title row still prints one page.
    do {
        if (pages > 0)
            printer.newPage();
        ++pages;
        qreal y = 0;
        // y is captured by reference, so each call draws its row under the one before and moves y
        // on.
        auto drawRow = [&](int row) {
            qreal x = 0;
            for (int c = 0; c < cols; ++c) {
                const QRectF cell(x, y, widths[static_cast<size_t>(c)], rowHeight);
                const bool fixed = row == 0 || c == 0;
                if (fixed)
                    painter.fillRect(cell, QColor(0xE8, 0xE8, 0xE8));
                painter.setFont(fixed ? boldFont : cellFont);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter, grid.Cells(c, row));
                x += widths[static_cast<size_t>(c)];
            }
            y += rowHeight;
        };
        drawRow(0);
        // k counts the rows on this page after the title. With 40 rows per page, 39 data rows fit;
        // a grid of 100 rows (99 data rows) prints rows 1–39, 40–78 and 79–99 on 3 pages.
        for (int k = 1; k < rowsPerPage && r < rows; ++k, ++r)
            drawRow(r);
    } while (r < rows);
    painter.end();
    return pages;
}

} // namespace pivora
