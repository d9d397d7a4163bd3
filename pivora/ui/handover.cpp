/*
 * Writes the XYZ grid and the part's general data into the viewer's data file and starts the
 * viewer beside the main window. Grid rows after the title row become the file's points. The
 * viewer is given the window frame's right edge and top as its position. The program starter is
 * either an injected one or one the window owns.
 */
#include "pivora/ui/handover.h"

#include "pivora/formats/datafile.h"
#include "pivora/formats/qddata.h"
#include "pivora/model/numtext.h"
#include "pivora/ui/mainwindow.h"
#include "platform/folders.h"
#include "platform/handover.h"
#include "platform/programstarter.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>

#include <charconv>

namespace pivora {

namespace {

// A grid cell as a number: "." or the locale's separator, or a fraction.
bool ReadCell(const platform::ICellGrid &grid, int col, int row, long double &value)
{
    // The cell text is converted to file text and trimmed before parsing. A false result means the
    // caller leaves that field as it was.
    return TryTextToFloatOrFraction(EditNumberToFileText(grid.Cells(col, row)).trimmed(), value);
}

// std::to_chars writes plain decimal digits with no locale grouping. A long long needs at most 20
// characters, so 32 bytes always suffice.
QString IntegerText(long long value)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

// The same path that the click handler builds from the folder and the file name.
QString HandOverFilePath() { return platform::HandOverFolder() + platform::kHandOverFileName; }

bool TransferDataToLumetraDatafile(const platform::ICellGrid &xyz, const THandOverData &data, const QString &path)
{
    TQDdata qd;
    // "m" for millimetres, else "e".
    qd.SetUnits(data.Millimeters ? QStringLiteral("m") : QStringLiteral("e"));
    // Row 0 is the title row, so a grid of N rows gives N−1 points, numbered 1..N−1 like the grid
    // rows they come from.
    qd.SetPoints(xyz.RowCount() - 1);
    const int points = qd.Points();
    for (int j = 1; j <= points; ++j) {
        long double v = 0;
        // A cell that does not read as a number leaves that coordinate as qd already holds it.
        if (ReadCell(xyz, 1, j, v))
            qd.SetX(j, v);
        if (ReadCell(xyz, 2, j, v))
            qd.SetY(j, v);
        if (ReadCell(xyz, 3, j, v))
            qd.SetZ(j, v);
        // The first and last points always get radius 0. The radius column is read only for the
        // points between them.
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
    // x is the frame's right edge, summed in long long so that x plus width cannot overflow int. y
    // is the frame's top. "alignment=1" is passed as it stands.
    return {QStringLiteral("alignment=1"), QStringLiteral("x=") + IntegerText(static_cast<long long>(frame.x()) + frame.width()),
            QStringLiteral("y=") + IntegerText(frame.y())};
}

void TForm_Main::SetProgramStarter(platform::IProgramStarter *starter)
{
    // An injected starter is used but not owned, and any owned one is released, so the caller's
    // starter must outlive its use here.
    if (starter) {
        F_Starter = starter;
        F_OwnStarter.reset();
        return;
    }
    // A null starter gives the window a detached starter of its own.
    F_OwnStarter = std::make_unique<platform::TDetachedProgramStarter>();
    F_Starter = F_OwnStarter.get();
}

void TForm_Main::sSpeedButton_LumetraClick()
{
    const QString folder = platform::HandOverFolder();
    const QString path = folder + platform::kHandOverFileName;
    // The folder's creation is not checked. A failure shows up as the file write failing below.
    platform::CreateFolderPath(folder);
    THandOverData data;
    data.Millimeters = RadioButton_Millimeter->isChecked();
    data.Diameter = OutsideDiameter();
    data.TubeLength = CutLength();
    data.PartName = Edit_PartName->text();
    // When the file cannot be written, the user is warned and no viewer is started.
    if (!TransferDataToLumetraDatafile(*AdvStringGrid_XYZdata, data, path)) {
        F_Messages->Warn(QStringLiteral("Pivora"),
                         QStringLiteral("Pivora Calculator cannot write the file ") + path +
                             QStringLiteral(" for the viewer."));
        return;
    }
    // As the shell start it replaces, the start's result is not examined.
    F_Starter->Start(F_ViewerProgram, ViewerArguments(frameGeometry()), folder);
}

} // namespace pivora
