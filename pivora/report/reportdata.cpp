/*
 * Copies a cell grid's displayed texts into a plain table, and formats the report's unit word and
 * date line. Once SetSize has run, every row of a TReportGrid holds exactly ColCount strings.
 * SetCells writes only inside that rectangle, and Cells returns an empty string outside it.
 * FromCellGrid sizes the copy first, then copies each cell in the grid's own (column, row)
 * addressing, title row and column included.
 */
#include "pivora/report/reportdata.h"

#include <algorithm>

namespace pivora {

QString TReportGrid::Cells(int col, int row) const
{
    // Checks against the row's own length rather than ColCount, so a row filled directly through
    // Rows is still never read past its end.
    if (row < 0 || row >= RowCount() || col < 0 || col >= Rows[static_cast<size_t>(row)].size())
        return {};
    return Rows[static_cast<size_t>(row)][col];
}

void TReportGrid::SetSize(int cols, int rows)
{
    // Negative counts become zero, and each row is padded with empty strings or trimmed to
    // ColCount; e.g. SetSize(3, 2) on 5-column rows drops each row's last two cells.
    ColCount = std::max(0, cols);
    Rows.resize(static_cast<size_t>(std::max(0, rows)));
    for (QStringList &line : Rows) {
        while (line.size() < ColCount)
            line.append(QString());
        while (line.size() > ColCount)
            line.removeLast();
    }
}

void TReportGrid::SetCells(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount)
        return;
    Rows[static_cast<size_t>(row)][col] = text;
}

TReportGrid TReportGrid::FromCellGrid(const platform::ICellGrid &grid)
{
    TReportGrid copy;
    copy.SetSize(grid.ColCount(), grid.RowCount());
    for (int row = 0; row < copy.RowCount(); ++row)
        for (int col = 0; col < copy.ColCount; ++col)
            copy.SetCells(col, row, grid.Cells(col, row));
    return copy;
}

QString ReportUnitWord(bool millimeter)
{
    return millimeter ? QStringLiteral("Millimeters") : QStringLiteral("Inches");
}

QString FormatReportDate(const QDateTime &when, const QLocale &locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const int hour = time.hour();
    // Midnight and noon map to 12, other hours to hour % 12: hour 0 gives "12 AM", hour 12 gives
    // "12 PM", hour 13 gives "01 PM".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const QString clock = QStringLiteral("%1:%2 %3")
                              .arg(hour12, 2, 10, QLatin1Char('0'))
                              .arg(time.minute(), 2, 10, QLatin1Char('0'))
                              .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    // QDate::dayOfWeek counts 1 for Monday to 7 for Sunday, the same numbering QLocale::dayName
    // takes.
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(date.day()) + QStringLiteral(", ") + QString::number(date.year()) +
           QStringLiteral(", ") + clock;
}

} // namespace pivora
