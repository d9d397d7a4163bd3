/*
 * HandOverData gathers the part's unit, diameter, cut length and name.
 * TransferDataToLumetraDatafile reads each grid row into a TQDdata point and saves it to the path.
 * WriteHandOverFile joins the two for the part's XYZ grid.
 */
#include "pivora/part/handover.h"

#include "pivora/formats/datafile.h"
#include "pivora/formats/qddata.h"
#include "pivora/model/numtext.h"
#include "pivora/part/parteditor.h"
#include "platform/handover.h"


#include <charconv>

namespace pivora {

namespace {

// A grid cell as a number: "." or the locale's separator, or a fraction.
bool ReadCell(const platform::ICellGrid &grid, int col, int row, long double &value)
{
    // The cell text is turned into file form and trimmed first; on a false result the caller
    // leaves that coordinate unset.
    return TryTextToFloatOrFraction(EditNumberToFileText(grid.Cells(col, row)).trimmed(), value);
}

QString IntegerText(long long value)
{
    char buf[32];
    // to_chars writes no terminator, so the length comes from the end pointer; 32 chars hold any
    // long long.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

QString HandOverFilePath() { return platform::HandOverFolder() + platform::kHandOverFileName; }

bool TransferDataToLumetraDatafile(const platform::ICellGrid &xyz, const THandOverData &data, const QString &path)
{
    TQDdata qd;
    qd.SetUnits(data.Millimeters ? QStringLiteral("m") : QStringLiteral("e"));
    // Row 0 of the grid holds titles, so a grid of 5 rows gives 4 points, numbered 1 to 4 like the
    // grid rows.
    qd.SetPoints(xyz.RowCount() - 1);
    const int points = qd.Points();
    for (int j = 1; j <= points; ++j) {
        long double v = 0;
        if (ReadCell(xyz, 1, j, v))
            qd.SetX(j, v);
        if (ReadCell(xyz, 2, j, v))
            qd.SetY(j, v);
        if (ReadCell(xyz, 3, j, v))
            qd.SetZ(j, v);
        // The end points get radius 0 whatever column 4 holds.
        if (j == 1 || j == points)
            qd.SetXYZrad(j, 0);
        else if (ReadCell(xyz, 4, j, v))
            qd.SetXYZrad(j, v);
    }
    qd.SetDiameter(data.Diameter);
    qd.SetTubeLength(data.TubeLength);
    qd.SetPartNumber(SingleLineText(data.PartName));
    qd.SetDataFile(path);
    return qd.SaveDataToQDFile();
}

QStringList ViewerArguments(const QRect &frame)
{
    // The sum is taken in long long so it cannot overflow int: a frame at x 100 and width 800
    // gives "x=900".
    return {QStringLiteral("alignment=1"), QStringLiteral("x=") + IntegerText(static_cast<long long>(frame.x()) + frame.width()),
            QStringLiteral("y=") + IntegerText(frame.y())};
}

THandOverData HandOverData(const TPartEditor &part)
{
    THandOverData data;
    data.Millimeters = !part.InchUnits();
    data.Diameter = part.OutsideDiameter();
    data.TubeLength = part.CutLength();
    data.PartName = part.GeneralText(TGeneralText::PartName);
    return data;
}

bool WriteHandOverFile(const TPartEditor &part, const QString &path)
{
    return TransferDataToLumetraDatafile(part.XYZCells(), HandOverData(part), path);
}

} // namespace pivora
