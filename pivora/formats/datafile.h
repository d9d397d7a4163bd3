// The program data text: one part's bend rows (internal form), its calculated points and the
// general data of the main window, as key=value lines. The same text is the data file on disk
// (QVK, or the external program's FWX header), the undo snapshot and the changed-data test.
//
// Numbers are written with "." whatever the locale; the reader takes "." or the locale's separator.
#pragma once

#include "pivora/model/lra.h"
#include "platform/cellgrid.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {
class IMessageService;
}

namespace pivora {

inline const QString kPivoraFileHeader = QStringLiteral("[Veltrane File Type]=Pivora Calculator Data File v.2");
inline const QString kFenwrightFileHeader = QStringLiteral("[Veltrane File Type]=Fenwright Data File v.2");
// Written where a row has no rotation, angle or radius.
inline const QString kZeroCellText = QStringLiteral("0.000");
// Separates the values of a row.
inline const QString kRowValueSeparator = QStringLiteral(",   ");

inline const QString kDataFileMessageTitle = QStringLiteral("Pivora");
inline const QString kLoadErrorPrefix = QStringLiteral("An error was detected loading this file: ");
inline const QString kStoppingLoad = QStringLiteral("Stopping load now.");
inline const QString kBendCountNotIntegerMessage =
    kLoadErrorPrefix + QStringLiteral(" The \"number of bends\" variable is not an integer value.  ") + kStoppingLoad;
inline const QString kBendCountOutOfRangeMessage =
    kLoadErrorPrefix + QStringLiteral("The number of BENDS in this file is out of range.  ")
    + QStringLiteral("The value should be between 0 and 100 inclusive.  ") + kStoppingLoad;
inline const QString kEarlyEndOfFileMessage =
    kLoadErrorPrefix + QStringLiteral("An early \"end of file\" is found.  The input data may be incomplete. ")
    + kStoppingLoad;

// The main window's values the data text holds besides the bend rows and the points. The two
// numbers are the edits' texts.
struct TDataFileFields {
    bool Millimeters = true;
    QString MaterialOD = QStringLiteral("0");
    QString CutLength = QStringLiteral("0");
    QString PartName;
    QString CustomerName;
    QString RevisionDate;
    QString RevisionNote;
    QString BenderType;
    QStringList Notes;

    bool operator==(const TDataFileFields &) const = default;
};

// What the writer needs beyond the data: the part's linear number mask and the current file name, whose ".FWX" ending selects the external header.
struct TDataTextOptions {
    QString LinearFormat = QStringLiteral("0.00");
    QString FileName;
};

enum class TDataFileReadResult { Complete, BendCountNotInteger, BendCountOutOfRange, EarlyEndOfFile };

// A part's data file is a few hundred KB at most; a larger file is refused before it is read.
inline constexpr qint64 kMaxDataFileSize = 16 * 1024 * 1024;

enum class TDataFileLoadResult { Loaded, Unreadable, TooLarge, NotDataFile };

// True when the text holds the file-type header ("[Veltrane File Type]=") or the bend section
// ("[LRA]="), keys compared without case: only then is it taken for a data file.
bool IsDataText(const QStringList &lines);

// True when the last four characters of FileName, upper-cased, are ".FWX".
bool IsFenwrightFileName(QStringView fileName);

// A number typed in an edit as a file holds it: the locale's decimal separator becomes ".".
QString EditNumberToFileText(QStringView text);
// A number read from a file as an edit shows it: the shortest text, the locale's separator.
QString NumberToEditText(long double value);
// A single-line text as a file holds it: each CR and LF becomes a blank.
QString SingleLineText(QStringView text);

// Target is cleared and receives the text. Xyz is the XYZ grid: row 0 titles, rows 1..RowCount-1
// the points with X, Y, Z in columns 1..3 and the radius in column 4.
void BuildDataToStringList(const TLRAList &list, const platform::ICellGrid &xyz, const TDataFileFields &fields,
                           const TDataTextOptions &options, QStringList &target);

// Reads Lines into Fields and List. The caller clears both first; what the text does not hold
// is left alone (a text without a unit line keeps the unit). The first error shows its message
// through Messages (may be null) and stops the reading; what was read stays.
TDataFileReadResult ReadDataFromStringList(const QStringList &lines, TDataFileFields &fields, TLRAList &list,
                                           platform::IMessageService *messages);

// The lines of one data text, with the file in both directions.
class TDataText {
public:
    const QStringList &Lines() const { return F_Lines; }
    void SetLines(const QStringList &lines) { F_Lines = lines; }
    void Clear() { F_Lines.clear(); }
    // Each line followed by CR LF.
    QString Text() const;
    void SetText(QStringView text);

    // Reads a data file (Windows-1252, or UTF-8/UTF-16 with a byte-order mark). The lines are
    // left alone unless it is Loaded: a file that cannot be read, one above kMaxDataFileSize
    // (not read at all) and a text that is no data file (IsDataText) are refused.
    TDataFileLoadResult LoadFromFile(const QString &fileName);
    // Writes the lines with CR LF in Windows-1252 (UTF-8 with a byte-order mark when a text does
    // not fit it) through a temporary file; false when the file could not be written, which
    // leaves the previous file as it was.
    bool SaveToFile(const QString &fileName) const;

    void Build(const TLRAList &list, const platform::ICellGrid &xyz, const TDataFileFields &fields,
               const TDataTextOptions &options)
    {
        BuildDataToStringList(list, xyz, fields, options, F_Lines);
    }
    TDataFileReadResult Read(TDataFileFields &fields, TLRAList &list, platform::IMessageService *messages) const
    {
        return ReadDataFromStringList(F_Lines, fields, list, messages);
    }

private:
    QStringList F_Lines;
};

} // namespace pivora
