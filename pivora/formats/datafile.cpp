/*
 * Builds, reads, loads and saves the part's data text. BuildDataToStringList writes the file-type
 * header, the unit, the "[LRA]=" count with one row per bend row, the "[XYZ]=" count with one row
 * per grid point, then the general fields and a counted block of notes, with empty lines between
 * the sections. ReadDataFromStringList walks the lines once and picks a branch by key prefix; the
 * bend and notes branches move the shared index past the lines they consume. TDataText holds the
 * lines, and LoadFromFile replaces them only once the decoded text passes IsDataText.
 */
#include "pivora/formats/datafile.h"

#include "pivora/model/numtext.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/textutil.h"

#include <QFile>
#include <algorithm>
#include <charconv>

namespace pivora {

namespace {

const QString kFileTypeKey = QStringLiteral("[Veltrane File Type]=");
const QString kUnitKey = QStringLiteral("[Unit]=");
const QString kLRAKey = QStringLiteral("[LRA]=");
const QString kXYZKey = QStringLiteral("[XYZ]=");
const QString kMaterialODKey = QStringLiteral("[Material OD]=");
const QString kCutLengthKey = QStringLiteral("[Cut Length]=");
const QString kPartNameKey = QStringLiteral("[Part Name]=");
const QString kCustomerNameKey = QStringLiteral("[Customer Name]=");
const QString kRevisionDateKey = QStringLiteral("[Revision Date]=");
const QString kRevisionNoteKey = QStringLiteral("[Revision Note]=");
const QString kBenderTypeKey = QStringLiteral("[Bender Type]=");
const QString kOtherNotesKey = QStringLiteral("[Other Notes]=");
constexpr QChar kOldNotesEnd = QChar(127);

// Compares the line's first key.size() characters with the key without case, so "[lra]=3" is taken
// for the bend section.
bool HasKey(const QString &line, const QString &key)
{
    return platform::SameText(QStringView(line).left(key.size()), key);
}

// The text after the key is kept as it is, untrimmed: "[Part Name]= A" gives " A".
QString Rest(const QString &line, const QString &key) { return line.mid(key.size()); }

QString JoinRow(const QStringList &values) { return values.join(kRowValueSeparator); }

// std::to_chars writes the digits without any locale; 32 characters hold any 64-bit value with its
// sign.
QString IntegerText(qsizetype value)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

bool IsDataText(const QStringList &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QString &line) { return HasKey(line, kFileTypeKey) || HasKey(line, kLRAKey); });
}

// Upper-casing first makes "part.fwx" match as well.
bool IsFenwrightFileName(QStringView fileName)
{
    return fileName.right(4).toString().toUpper() == u".FWX";
}

QString EditNumberToFileText(QStringView text)
{
    return platform::WithDotSeparator(SingleLineText(text));
}

// The file text always has "." as its separator; with a locale whose separator is "," a text "2.5"
// becomes "2,5".
QString NumberToEditText(long double value)
{
    QString text = platform::FloatToFileText(value);
    const QString sep = platform::NumberLocale().decimalPoint();
    if (!sep.isEmpty() && sep != u".")
        text.replace(u'.', sep);
    return text;
}

QString SingleLineText(QStringView text)
{
    QString result = text.toString();
    result.replace(u'\r', u' ');
    result.replace(u'\n', u' ');
    return result;
}

void BuildDataToStringList(const TLRAList &list, const platform::ICellGrid &xyz, const TDataFileFields &fields,
                           const TDataTextOptions &options, QStringList &target)
{
    target.clear();
    // The header depends only on the current file name, so saving under a ".FWX" name writes the
    // external program's header.
    target.append(IsFenwrightFileName(options.FileName) ? kFenwrightFileHeader : kPivoraFileHeader);
    target.append(QString());
    target.append(fields.Millimeters ? QStringLiteral("[Unit]=Millimeter") : QStringLiteral("[Unit]=Inch"));
    target.append(QString());

    const int n = list.ObjectCount();
    target.append(kLRAKey + IntegerText(n));
    auto number = [&](long double v) { return platform::FormatFloatC(options.LinearFormat, v); };
    for (int i = 0; i < n; ++i) {
        const TLRA *row = list.Objects(i);
        // The first row writes a zero rotation and the last row writes a zero rotation, angle and
        // radius: with three rows, row 0 is "L,   0.000,   A,   CLR" and row 2 is "L,   0.000,
        // 0.000,   0.000".
        const bool last = i == n - 1;
        target.append(JoinRow({number(row->L()), i == 0 || last ? kZeroCellText : number(row->R()),
                               last ? kZeroCellText : number(row->A()), last ? kZeroCellText : number(row->CLR())}));
    }
    target.append(QString());

    // Grid row 0 holds the titles, so the count leaves it out; an empty grid gives 0 rather than
    // -1.
    const int m = std::max(xyz.RowCount() - 1, 0);
    target.append(kXYZKey + IntegerText(m));
    for (int j = 1; j <= m; ++j) {
        // The first and last points are the tube's ends, so their radius is written as zero
        // whatever column 4 shows.
        const QString radius = j == 1 || j == m ? kZeroCellText : EditNumberToFileText(xyz.Cells(4, j));
        target.append(JoinRow({EditNumberToFileText(xyz.Cells(1, j)), EditNumberToFileText(xyz.Cells(2, j)),
                               EditNumberToFileText(xyz.Cells(3, j)), radius}));
    }
    target.append(QString());

    target.append(kMaterialODKey + EditNumberToFileText(fields.MaterialOD));
    target.append(kCutLengthKey + EditNumberToFileText(fields.CutLength));
    target.append(kPartNameKey + SingleLineText(fields.PartName));
    target.append(kCustomerNameKey + SingleLineText(fields.CustomerName));
    target.append(kRevisionDateKey + SingleLineText(fields.RevisionDate));
    target.append(kRevisionNoteKey + SingleLineText(fields.RevisionNote));
    target.append(kBenderTypeKey + SingleLineText(fields.BenderType));
    // The notes are counted and each is forced onto one line, so the reader's count of lines
    // matches the count written.
    target.append(kOtherNotesKey + IntegerText(fields.Notes.size()));
    for (const QString &note : fields.Notes)
        target.append(SingleLineText(note));
}

// Lines that match no key, such as the header, empty lines and the XYZ section with its rows, fall
// through every branch and are skipped.
TDataFileReadResult ReadDataFromStringList(const QStringList &lines, TDataFileFields &fields, TLRAList &list,
                                           platform::IMessageService *messages)
{
    const qsizetype count = lines.size();
    // Shows the message when a message service is given and hands the result back, so that each
    // error path is a single return.
    auto stop = [&](TDataFileReadResult result, const QString &message) {
        if (messages)
            messages->Inform(kDataFileMessageTitle, message);
        return result;
    };

    for (qsizetype p = 0; p < count; ++p) {
        const QString &line = lines[p];
        if (line.startsWith(kUnitKey)) { // the unit key alone is compared with case
            // Any value other than "MILLIMETER" in any case sets inches.
            fields.Millimeters = platform::SameText(Rest(line, kUnitKey), u"MILLIMETER");
        } else if (HasKey(line, kLRAKey)) {
            int rows = 0;
            if (!TryTrimmedTextToInt(Rest(line, kLRAKey), rows))
                return stop(TDataFileReadResult::BendCountNotInteger, kBendCountNotIntegerMessage);
            // The count must be between 1 and kMaxLRARows; the list is sized before its rows are
            // read.
            if (rows < 1 || rows > kMaxLRARows)
                return stop(TDataFileReadResult::BendCountOutOfRange, kBendCountOutOfRangeMessage);
            list.SetObjectCount(rows);
            for (int k = 1; k <= rows; ++k) {
                // Each bend row takes the next line; if the lines run out, the rows read so far
                // stay and the rest keep what SetObjectCount gave them.
                if (++p >= count)
                    return stop(TDataFileReadResult::EarlyEndOfFile, kEarlyEndOfFileMessage);
                const QString &rowText = lines[p];
                int position = 1;
                QString l, r, a;
                NextToken(rowText, u',', position, l);
                NextToken(rowText, u',', position, r);
                NextToken(rowText, u',', position, a);
                // Position is 1-based and points past the third comma, so position - 1 is the
                // start of the rest; min keeps mid inside the text once NextToken has reached the
                // end. The trimmed rest is the radius.
                const QString clr = TrimBlanks(QStringView(rowText).mid(std::min<qsizetype>(position - 1, rowText.size())));
                TLRA *item = list.Objects(k - 1);
                item->SetL(TextToFloatAnySeparator(l));
                item->SetR(TextToFloatAnySeparator(r));
                item->SetA(TextToFloatAnySeparator(a));
                item->SetCLR(TextToFloatAnySeparator(clr));
            }
        } else if (HasKey(line, kMaterialODKey)) {
            // Going through a number normalises the text: a file value "2.50" shows as the edit
            // text of 2.5 in the locale's form.
            fields.MaterialOD = NumberToEditText(TextToFloatAnySeparator(Rest(line, kMaterialODKey)));
        } else if (HasKey(line, kCutLengthKey)) {
            fields.CutLength = NumberToEditText(TextToFloatAnySeparator(Rest(line, kCutLengthKey)));
        } else if (HasKey(line, kPartNameKey)) {
            fields.PartName = Rest(line, kPartNameKey);
        } else if (HasKey(line, kCustomerNameKey)) {
            fields.CustomerName = Rest(line, kCustomerNameKey);
        } else if (HasKey(line, kRevisionDateKey)) {
            fields.RevisionDate = Rest(line, kRevisionDateKey);
        } else if (HasKey(line, kRevisionNoteKey)) {
            fields.RevisionNote = Rest(line, kRevisionNoteKey);
        } else if (HasKey(line, kBenderTypeKey)) {
            fields.BenderType = Rest(line, kBenderTypeKey);
        } else if (HasKey(line, kOtherNotesKey)) {
            const QString value = Rest(line, kOtherNotesKey);
            int notes = 0;
            // Current form: the count is followed by exactly that many lines, taken verbatim,
            // empty ones included.
            if (TryTrimmedTextToInt(value, notes)) {
                for (int k = 0; k < notes; ++k) {
                    if (++p >= count)
                        return stop(TDataFileReadResult::EarlyEndOfFile, kEarlyEndOfFileMessage);
                    fields.Notes.append(lines[p]);
                }
                continue;
            }
            // Older files: the notes start on the key's line and end with a line ending in 127.
            if (value.endsWith(kOldNotesEnd)) {
                fields.Notes.append(value.chopped(1));
                continue;
            }
            // The older multi-line form: the key line's text is the first note, and the following
            // lines are read until one ends in character 127.
            fields.Notes.append(value);
            for (;;) {
                if (++p >= count)
                    return stop(TDataFileReadResult::EarlyEndOfFile, kEarlyEndOfFileMessage);
                QString note = lines[p];
                const bool ends = note.endsWith(kOldNotesEnd);
                if (ends)
                    note.chop(1);
                fields.Notes.append(note);
                // An empty line also ends the notes and is itself kept as a note, as is a line
                // that was only character 127.
                if (ends || note.isEmpty())
                    break;
            }
        }
    }
    return TDataFileReadResult::Complete;
}

QString TDataText::Text() const
{
    QString text;
    for (const QString &line : F_Lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TDataText::SetText(QStringView text) { F_Lines = platform::SplitTextLines(text); }

TDataFileLoadResult TDataText::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TDataFileLoadResult::Unreadable;
    // The size is checked before any reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxDataFileSize)
        return TDataFileLoadResult::TooLarge;
    // At most one byte more than allowed, in case the file grows while it is read.
    const QByteArray bytes = file.read(kMaxDataFileSize + 1);
    if (bytes.size() > kMaxDataFileSize)
        return TDataFileLoadResult::TooLarge;
    if (file.error() != QFileDevice::NoError)
        return TDataFileLoadResult::Unreadable;
    // The lines are checked before they replace F_Lines, so a refused file leaves the previous
    // text in place.
    QStringList lines = platform::SplitTextLines(platform::DecodeTextFile(bytes));
    if (!IsDataText(lines))
        return TDataFileLoadResult::NotDataFile;
    F_Lines = std::move(lines);
    return TDataFileLoadResult::Loaded;
}

bool TDataText::SaveToFile(const QString &fileName) const
{
    return platform::WriteFileAtomically(fileName, platform::EncodeTextFile(Text()));
}

} // namespace pivora
