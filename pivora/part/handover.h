// The hand-over to the viewer: the XYZ points, diameter, cut length and part name as a QD bender
// data file, and the viewer's command line that puts its window beside the calculator's.
#pragma once

#include "platform/cellgrid.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace pivora {

struct THandOverData {
    bool Millimeters = true;
    long double Diameter = 0;
    long double TubeLength = 0;
    QString PartName;
};

// The hand-over file's path: the hand-over folder + "lumetra.dat".
QString HandOverFilePath();

// Writes the points of the XYZ grid (rows 1..RowCount-1; X, Y, Z in columns 1..3, the radius in
// column 4) with Data to Path as a QD file. A cell that does not read as a number gives 0; the
// radius of the first and of the last point is 0. False when the file could not be written.
bool TransferDataToLumetraDatafile(const platform::ICellGrid &xyz, const THandOverData &data, const QString &path);

class TPartEditor;

// The part's unit, diameter, cut length and part name.
THandOverData HandOverData(const TPartEditor &part);
// The part's points as the XYZ grid shows them, written to Path; false when it could not be.
bool WriteHandOverFile(const TPartEditor &part, const QString &path);

// "alignment=1", "x=" + the right edge and "y=" + the top of the calculator's window frame.
QStringList ViewerArguments(const QRect &frame);

} // namespace pivora
