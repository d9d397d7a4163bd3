// What the report prints of a part: a plain copy of the texts the main window shows at the moment
// the report is built (general data, calculation-setup caption, both grids' displayed cells).
#pragma once

#include "platform/cellgrid.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace pivora {

// The displayed cell texts of one grid, title row 0 and title column 0 included.
struct TReportGrid {
    int ColCount = 0;
    std::vector<QStringList> Rows; // Rows[row][col]

    int RowCount() const { return static_cast<int>(Rows.size()); }
    // Empty outside the grid.
    QString Cells(int col, int row) const;
    void SetSize(int cols, int rows);
    void SetCells(int col, int row, const QString &text);

    static TReportGrid FromCellGrid(const platform::ICellGrid &grid);
};

struct TReportSnapshot {
    bool Millimeter = true;        // "Millimeters" radio button checked
    QString PartName;
    QString OD;                    // diameter edit's text as shown
    QString CutLength;             // cut-length edit's text as shown
    QString CustomerName;
    QString RevisionDate;
    QString RevisionNote;
    QString BenderType;
    QStringList OtherNotes;        // lines of the other-notes memo
    QString CalcSetupCaption;      // the calculation-setup label, e.g. "Calc Setup: IncLen, IncRot, RotCCW"
    QString FileName;              // the part's current file name, empty for an unsaved part
    int Bends = 0;                 // Bends() of the bend list
    TReportGrid LRAGrid;           // bender data grid as displayed
    TReportGrid XYZGrid;           // centreline XYZ grid as displayed
};

// "Millimeters" or "Inches".
QString ReportUnitWord(bool millimeter);

// The report's date line: full weekday and month names in the locale's language, the day without
// a leading zero, four-digit year, 12-hour clock with two-digit hours and minutes, then "AM" or
// "PM" (e.g. "Friday, December 11, 2026, 04:30 PM").
QString FormatReportDate(const QDateTime &when, const QLocale &locale);

} // namespace pivora
