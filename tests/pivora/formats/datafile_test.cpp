/*
 * Tests the data-file text format: building text from a bend list, a calculated XYZ grid and
 * header fields, saving and loading files, and parsing lines back into fields and bend rows. A
 * three-row reference part is built the way the main window builds it, saved to a temporary file
 * and compared byte for byte with an expected text, first in the default locale and then in a
 * comma-decimal locale. Parsing tests pass line lists straight to the reader. They check the
 * result code, the one message a recording service captured, and how far fields and list were
 * filled before the reader stopped. Loading tests write raw bytes to disk to cover encodings, line
 * ends, files that are not data files, and the size limit.
 */
#include "pivora/formats/datafile.h"

#include "pivora/calc/xyzcalc.h"
#include "platform/messages.h"
#include "support/locale_guard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pivora;

namespace {

// Records each Inform and Warn as title, a bar, then the text, so a test can compare whole shown
// messages; Ask answers Cancel without showing anything.
class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &title, const QString &text) override { Shown.append(title + u'|' + text); }
    void Warn(const QString &title, const QString &text) override { Shown.append(title + u'|' + text); }
    platform::TAnswer Ask(const QString &, const QString &, platform::TButtons) override { return platform::TAnswer::Cancel; }
    QStringList Shown;
};

// Two bends of 90 degrees at radius 50 with rotation 45 between them: straights 100, 200, 150.
void ThreeRowPart(TLRAList &list)
{
    // Only rows 0 and 1 carry bends. Row 2 is the final straight, so its R, A and CLR are left
    // unset and appear in the expected file as 0.000.
    list.Clear();
    list.SetObjectCount(3);
    list.Objects(0)->SetL(100);
    list.Objects(0)->SetA(90);
    list.Objects(0)->SetCLR(50);
    list.Objects(1)->SetL(200);
    list.Objects(1)->SetR(45);
    list.Objects(1)->SetA(90);
    list.Objects(1)->SetCLR(50);
    list.Objects(2)->SetL(150);
}

// The customer name has a non-ASCII letter, and the second note has leading and trailing blanks
// and a comma. The writer therefore has to keep note lines verbatim and produce the ü as the
// single byte seen in kThreeRowFile.
TDataFileFields SampleFields()
{
    TDataFileFields fields;
    fields.MaterialOD = QStringLiteral("25.4");
    fields.CutLength = QStringLiteral("612.5");
    fields.PartName = QStringLiteral("Exhaust 7");
    fields.CustomerName = QStringLiteral("Müller AG");
    fields.RevisionDate = QStringLiteral("2024-03-05");
    fields.RevisionNote = QStringLiteral("B");
    fields.BenderType = QStringLiteral("CNC 80");
    fields.Notes = QStringList({"first note", "  indented, with commas  "});
    return fields;
}

// Expected bytes of the saved three-row part: CRLF line ends, blank lines between sections, and a
// count after [LRA], [XYZ] and [Other Notes]. The four points follow from the bends: a 90 degree
// bend at radius 50 has a tangent of 50, so the first corner lies at 100 + 50 = 150 and the second
// at 50 + 200 + 50 = 300. The last leg is 50 + 150 = 200 long, rotated 45 degrees, so x = 150 -
// 141.42 = 8.58 and z = 141.42.
const char *const kThreeRowFile = "[Veltrane File Type]=Pivora Calculator Data File v.2\r\n"
                                  "\r\n"
                                  "[Unit]=Millimeter\r\n"
                                  "\r\n"
                                  "[LRA]=3\r\n"
                                  "100.00,   0.000,   90.00,   50.00\r\n"
                                  "200.00,   45.00,   90.00,   50.00\r\n"
                                  "150.00,   0.000,   0.000,   0.000\r\n"
                                  "\r\n"
                                  "[XYZ]=4\r\n"
                                  "0.00,   0.00,   0.00,   0.000\r\n"
                                  "150.00,   0.00,   0.00,   50.00\r\n"
                                  "150.00,   300.00,   0.00,   50.00\r\n"
                                  "8.58,   300.00,   141.42,   0.000\r\n"
                                  "\r\n"
                                  "[Material OD]=25.4\r\n"
                                  "[Cut Length]=612.5\r\n"
                                  "[Part Name]=Exhaust 7\r\n"
                                  "[Customer Name]=M\xFCller AG\r\n"
                                  "[Revision Date]=2024-03-05\r\n"
                                  "[Revision Note]=B\r\n"
                                  "[Bender Type]=CNC 80\r\n"
                                  "[Other Notes]=2\r\n"
                                  "first note\r\n"
                                  "  indented, with commas  \r\n";

// Builds the three-row part's text the way the main window does: points calculated into its grid.
TDataText BuildThreeRowText(const QString &fileName)
{
    TLRAList list;
    ThreeRowPart(list);
    platform::TMemoryGrid xyz(5, 1);
    // The points must be calculated before Build, because the XYZ section is written from this
    // grid.
    EXPECT_TRUE(CalculateXYZFromLRA(list, xyz, false, 178, {}));
    TDataText text;
    // The first string of the last argument is the number pattern; "0.00" gives the two decimals
    // of the expected rows. The file name chooses the header line, as the .fwx test shows.
    text.Build(list, xyz, SampleFields(), {QStringLiteral("0.00"), fileName});
    return text;
}

// Returns the raw bytes so a test can compare encoding and line ends exactly, or an empty array if
// the file cannot be reopened. The temporary directory and file are removed when dir goes out of
// scope.
QByteArray Saved(const TDataText &text)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("part.qvk");
    EXPECT_TRUE(text.SaveToFile(name));
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DataFile, ThreeRowPartIsWrittenByteForByte)
{
    const TDataText text = BuildThreeRowText(QStringLiteral("/parts/exhaust.qvk"));
    EXPECT_EQ(Saved(text), QByteArray(kThreeRowFile));

    // In a comma locale the grid shows "8,58", yet the file is the same.
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    // A bare name with an upper-case .QVK extension still gets the native header.
    TDataText germanText = BuildThreeRowText(QStringLiteral("exhaust.QVK"));
    EXPECT_EQ(Saved(germanText), QByteArray(kThreeRowFile));
}

TEST(DataFile, FwxNameWritesTheExternalHeaderOverTheSameData)
{
    const QByteArray pivora(kThreeRowFile);
    // The external text differs only in its first line: mid from the first CRLF keeps that CRLF
    // and every byte after it.
    const QByteArray external = "[Veltrane File Type]=Fenwright Data File v.2" + pivora.mid(pivora.indexOf("\r\n"));
    EXPECT_EQ(Saved(BuildThreeRowText(QStringLiteral("/parts/exhaust.fwx"))), external);
    EXPECT_EQ(Saved(BuildThreeRowText(QStringLiteral("EXHAUST.FWX"))), external);
    // Only the final extension counts, so ".fwx.qvk" stays native, and an empty name also falls
    // back to the native header.
    EXPECT_EQ(Saved(BuildThreeRowText(QStringLiteral("exhaust.fwx.qvk"))), pivora);
    EXPECT_EQ(Saved(BuildThreeRowText(QString())), pivora);
}

TEST(DataFile, RowsOfOneItemAndInchUnit)
{
    TLRAList list;
    list.SetObjectCount(1);
    list.Objects(0)->SetL(12.3456L);
    list.Objects(0)->SetR(7);
    list.Objects(0)->SetA(8);
    list.Objects(0)->SetCLR(9);
    platform::TMemoryGrid xyz(5, 3);
    TDataFileFields fields;
    // Millimeters set to false is what makes the unit line read Inch.
    fields.Millimeters = false;
    fields.PartName = QStringLiteral("two\r\nlines");
    fields.Notes = QStringList({"a\nb"});
    QStringList lines;
    // Index 2 is the unit line because mid skips the header line and the blank line after it. The
    // pattern "0.000" rounds 12.3456 to 12.346. The single row is also the last row, so its R, A
    // and CLR are written as 0.000 even though they were set to 7, 8 and 9.
    BuildDataToStringList(list, xyz, fields, {QStringLiteral("0.000"), QString()}, lines);
    EXPECT_EQ(lines.mid(2, 4), QStringList({"[Unit]=Inch", "", "[LRA]=1", "12.346,   0.000,   0.000,   0.000"}));
    // Each control character inside a field becomes one blank, so CR LF gives two spaces here and
    // the note's lone LF gives one.
    EXPECT_TRUE(lines.contains("[Part Name]=two  lines"));
    EXPECT_EQ(lines.last(), "a b");
}

TEST(DataFile, WrittenTextReadsBackInEitherLocale)
{
    for (const QLocale &locale : {testsupport::CLocale(), testsupport::GermanLocale()}) {
        testsupport::TScopedDefaultLocale guard(locale);
        TLRAList list;
        ThreeRowPart(list);
        list.Objects(1)->SetR(45.678L); // written with two decimals
        platform::TMemoryGrid xyz(5, 1);
        CalculateXYZFromLRA(list, xyz, false, 178, {});
        TDataFileFields fields = SampleFields();
        fields.Millimeters = false;
        // Material OD and cut length are given in the locale's own decimal form. The reader
        // returns these fields in the current locale's form (see KeysAndRowValues), so back can
        // equal fields only if the input already matches it.
        const bool comma = locale == testsupport::GermanLocale();
        fields.MaterialOD = comma ? QStringLiteral("25,4") : QStringLiteral("25.4");
        fields.CutLength = comma ? QStringLiteral("612,5") : QStringLiteral("612.5");
        TDataText text;
        // An empty last argument still writes the two decimals noted on R, and the native header.
        text.Build(list, xyz, fields, {});

        TDataText loaded;
        // The round trip goes through Text and SetText without a file, so only line splitting and
        // parsing are exercised here.
        loaded.SetText(text.Text());
        TDataFileFields back;
        TLRAList backList;
        TRecordingMessages messages;
        EXPECT_EQ(loaded.Read(back, backList, &messages), TDataFileReadResult::Complete);
        EXPECT_TRUE(messages.Shown.isEmpty());
        // The equality covers every field, including the unit and the notes with their blanks.
        EXPECT_EQ(back, fields) << locale.name().toStdString();
        ASSERT_EQ(backList.ObjectCount(), 3);
        EXPECT_EQ(backList.Objects(0)->L(), 100);
        EXPECT_EQ(backList.Objects(0)->R(), 0);
        // 45.678 was written as 45.68, so that rounded value is what comes back.
        EXPECT_EQ(backList.Objects(1)->R(), 45.68L);
        EXPECT_EQ(backList.Objects(1)->CLR(), 50);
        EXPECT_EQ(backList.Objects(2)->A(), 0);
    }
}

// One malformed input: its lines, the expected result, the single expected message, the list size
// after the read and the part name read before the stop.
struct TMalformed {
    QStringList lines;
    TDataFileReadResult result;
    QString message;
    int rows;        // bend list items afterwards (the caller cleared it to 2)
    QString partName; // read only when the load got that far
};

TEST(DataFile, MalformedFilesStopAtTheirMessage)
{
    // Messages are recorded as title, bar and text, so every expected string starts with the title
    // "Pivora" and a bar.
    const QString title = QStringLiteral("Pivora|");
    const QString notInteger = title + "An error was detected loading this file:  The \"number of bends\" variable "
                                       "is not an integer value.  Stopping load now.";
    const QString outOfRange = title + "An error was detected loading this file: The number of BENDS in this file is "
                                       "out of range.  The value should be between 0 and 100 inclusive.  Stopping "
                                       "load now.";
    const QString early = title + "An error was detected loading this file: An early \"end of file\" is found.  The "
                                  "input data may be incomplete. Stopping load now.";
    // A count the reader rejects leaves the two rows the caller set. A count it accepts resizes
    // the list before any row is read, so [LRA]=3 with two rows ends with 3 items and [LRA]=101
    // with no rows ends with 101. A part name before the error is kept. A notes section ends early
    // whether it has a count or old-style text.
    const TMalformed cases[] = {
        {{"[Part Name]=P", "[LRA]=two", "[Customer Name]=C"}, TDataFileReadResult::BendCountNotInteger, notInteger, 2, "P"},
        {{"[LRA]=", "[Part Name]=P"}, TDataFileReadResult::BendCountNotInteger, notInteger, 2, ""},
        {{"[LRA]=0", "[Part Name]=P"}, TDataFileReadResult::BendCountOutOfRange, outOfRange, 2, ""},
        {{"[LRA]=102", "[Part Name]=P"}, TDataFileReadResult::BendCountOutOfRange, outOfRange, 2, ""},
        {{"[LRA]=-1"}, TDataFileReadResult::BendCountOutOfRange, outOfRange, 2, ""},
        {{"[Part Name]=P", "[LRA]=3", "1,0,90,5", "2,0,90,5"}, TDataFileReadResult::EarlyEndOfFile, early, 3, "P"},
        {{"[Other Notes]=2", "only one"}, TDataFileReadResult::EarlyEndOfFile, early, 2, ""},
        {{"[Other Notes]=old style", "never ends"}, TDataFileReadResult::EarlyEndOfFile, early, 2, ""},
        {{"[LRA]=101"}, TDataFileReadResult::EarlyEndOfFile, early, 101, ""},
    };
    // Each case starts from two rows, so an expected size of 2 shows the list was left untouched.
    for (const TMalformed &c : cases) {
        TDataFileFields fields;
        TLRAList list;
        list.SetObjectCount(2);
        TRecordingMessages messages;
        EXPECT_EQ(ReadDataFromStringList(c.lines, fields, list, &messages), c.result) << c.lines.join('/').toStdString();
        EXPECT_EQ(messages.Shown, QStringList({c.message}));
        EXPECT_EQ(list.ObjectCount(), c.rows);
        EXPECT_EQ(fields.PartName, c.partName);
        // In each case the Customer Name line is absent or follows the stopping point, so an empty
        // value shows that no line after the error is read.
        EXPECT_TRUE(fields.CustomerName.isEmpty());
    }

    // The rows before the early end are filled.
    TDataFileFields fields;
    TLRAList list;
    // A null message service is accepted here. The two rows before the early end hold their
    // lengths, and the unread third row keeps L at 0.
    ReadDataFromStringList({"[LRA]=3", "1,0,90,5", "2,0,90,5"}, fields, list, nullptr);
    EXPECT_EQ(list.Objects(1)->L(), 2);
    EXPECT_EQ(list.Objects(2)->L(), 0);
}

TEST(DataFile, KeysAndRowValues)
{
    testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    TDataFileFields fields;
    TLRAList list;
    // Keys other than the unit match regardless of case, and the count tolerates blanks. Rows are
    // split at commas: "1-1/2" reads as a mixed fraction, "x" reads as 0, and "-3.5e1" as -35. The
    // second row's fourth value is "10, 11", everything after the third comma, so it fails. [Other
    // Notes]=0 reads no note lines, so Bender Type after it is still parsed.
    const QStringList lines = {"[UNIT]=Inch", // the unit key alone must match exactly
                               "[lra]= 2 ",
                               "1-1/2,   x,   -3.5e1",
                               "  7,8,9,10, 11  ",
                               "[PART NAME]=  kept as is ",
                               "[customer name]=C",
                               "[Material OD]=1,5",
                               "[Cut Length]=junk",
                               "[Other Notes]=0",
                               "[Bender Type]=after the notes"};
    EXPECT_EQ(ReadDataFromStringList(lines, fields, list, nullptr), TDataFileReadResult::Complete);
    EXPECT_TRUE(fields.Millimeters);
    ASSERT_EQ(list.ObjectCount(), 2);
    // One and a half, from the mixed fraction "1-1/2".
    EXPECT_EQ(list.Objects(0)->L(), 1.5L);
    EXPECT_EQ(list.Objects(0)->R(), 0);      // unreadable: the 0 the reader delivers
    EXPECT_EQ(list.Objects(0)->A(), -35);
    EXPECT_EQ(list.Objects(0)->CLR(), 0);    // no fourth value
    EXPECT_EQ(list.Objects(1)->A(), 9);
    EXPECT_EQ(list.Objects(1)->CLR(), 0);    // "10, 11" is not a number
    // Text fields keep their value as written, blanks included, while numeric fields such as
    // Material OD and Cut Length are parsed and rewritten.
    EXPECT_EQ(fields.PartName, "  kept as is ");
    EXPECT_EQ(fields.CustomerName, "C");
    EXPECT_EQ(fields.MaterialOD, "0");       // "1,5" reads only in a comma locale
    EXPECT_EQ(fields.CutLength, "0");
    EXPECT_TRUE(fields.Notes.isEmpty());
    EXPECT_EQ(fields.BenderType, "after the notes");

    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    // The same fields and list are reused. Here the unit value matches without regard to case, and
    // in the comma locale "1,5" reads. "2.25" is also accepted but comes back as "2,25", in the
    // current locale's form.
    ReadDataFromStringList({"[Unit]=inch", "[Material OD]=1,5", "[Cut Length]=2.25"}, fields, list, nullptr);
    EXPECT_FALSE(fields.Millimeters);
    EXPECT_EQ(fields.MaterialOD, "1,5");
    EXPECT_EQ(fields.CutLength, "2,25");
}

TEST(DataFile, OlderNotesEndWithCharacter127)
{
    // Notes without a count start with the text after the equals sign. They run until a line
    // ending in character 127, which is dropped and leaves "" for a line holding only that
    // character, or until an empty line, which is kept as a last "" note. An empty first note does
    // not stop them, so the last case swallows "[Part Name]=P".
    const QString del(QChar(127));
    struct Case {
        QStringList lines;
        QStringList notes;
    };
    const Case cases[] = {
        {{"[Other Notes]=first line", "second line", del, "[Part Name]=P"}, {"first line", "second line", ""}},
        {{"[Other Notes]=single" + del, "[Part Name]=P"}, {"single"}},
        {{"[Other Notes]=a", "b" + del, "[Part Name]=P"}, {"a", "b"}},
        {{"[Other Notes]=a", "", "[Part Name]=P"}, {"a", ""}},
        {{"[Other Notes]=", "[Part Name]=P"}, {"", "[Part Name]=P", ""}}, // the notes run on to an empty line
    };
    for (const Case &c : cases) {
        TDataFileFields fields;
        TLRAList list;
        TRecordingMessages messages;
        // An empty line and a final part name are appended to every case. This gives the last case
        // an empty line to stop at, and Q shows that reading resumes after the notes.
        const TDataFileReadResult result = ReadDataFromStringList(c.lines + QStringList{"", "[Part Name]=Q"}, fields,
                                                                  list, &messages);
        EXPECT_EQ(result, TDataFileReadResult::Complete);
        EXPECT_EQ(fields.Notes, c.notes) << c.lines.join('/').toStdString();
        EXPECT_EQ(fields.PartName, "Q");
    }
}

TEST(DataFile, FilesLoadInEveryEncodingAndLineEnd)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a.qvk");
    // Writes the raw bytes over the same file, loads it and returns the resulting lines, so each
    // call checks one encoding and line-end mix.
    const auto load = [&](const QByteArray &bytes) {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        TDataText text;
        EXPECT_EQ(text.LoadFromFile(name), pivora::TDataFileLoadResult::Loaded);
        return text.Lines();
    };
    // LF and CRLF line ends are mixed, and the lone \xFC byte loads as ü, the same single byte the
    // writer produces.
    EXPECT_EQ(load("[LRA]=1\n[Part Name]=M\xFCller\n[Unit]=Inch\r\n"),
              QStringList({"[LRA]=1", "[Part Name]=Müller", "[Unit]=Inch"}));
    // A UTF-8 byte-order mark, a bare CR line end and a lower-case header key: the mark is
    // dropped, the two-byte sequence becomes Ω, and the final line end adds no empty line.
    EXPECT_EQ(load("\xEF\xBB\xBF[veltrane file type]=x\r[Part Name]=\xCE\xA9\r\n"),
              QStringList({"[veltrane file type]=x", "[Part Name]=Ω"}));

    TDataText text;
    text.SetLines({pivora::kPivoraFileHeader, "[Part Name]=Ωmega"});
    ASSERT_TRUE(text.SaveToFile(name)); // outside Windows-1252: UTF-8 with a byte-order mark
    TDataText back;
    ASSERT_EQ(back.LoadFromFile(name), pivora::TDataFileLoadResult::Loaded);
    EXPECT_EQ(back.Lines(), text.Lines());
    // A file that cannot be opened gives Unreadable and leaves the previously loaded lines in
    // place.
    EXPECT_EQ(back.LoadFromFile(dir.filePath("missing.qvk")), pivora::TDataFileLoadResult::Unreadable);
    EXPECT_EQ(back.Lines(), text.Lines());
    // Saving into a folder that does not exist reports failure instead of creating the folder.
    EXPECT_FALSE(text.SaveToFile(dir.filePath("no/such/folder.qvk")));
}

// What is not a data file is refused and leaves the lines as they were; a file too large for a
// part is refused without being read.
TEST(DataFile, FilesThatAreNoDataFileAreRefused)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("x.qvk");
    // A minimal data text, also used as the source of the UTF-16 case and as the start of the
    // large file.
    const QByteArray dataText = "[Veltrane File Type]=Pivora Calculator Data File v.2\r\n[LRA]=1\r\n0,0,0,0\r\n";
    QByteArray utf16;
    // Following each byte with a zero byte gives little-endian UTF-16 with no byte-order mark.
    for (const char c : dataText)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QByteArray junk;
    // 4096 bytes from a fixed formula, so the binary case is the same on every run.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    const struct {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"binary junk", junk},
        {"another program's text", "[General]\r\nLRA=3\r\nname=value\r\n"},
        {"UTF-16 without a byte-order mark", utf16},
        {"empty file", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        TDataText text;
        text.SetLines({"kept"});
        EXPECT_EQ(text.LoadFromFile(name), pivora::TDataFileLoadResult::NotDataFile);
        EXPECT_EQ(text.Lines(), QStringList{"kept"});
    }

    // One byte above the limit (a sparse file: nothing is read or written in full).
    QFile large(name);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(dataText);
    ASSERT_TRUE(large.resize(pivora::kMaxDataFileSize + 1));
    large.close();
    TDataText text;
    EXPECT_EQ(text.LoadFromFile(name), pivora::TDataFileLoadResult::TooLarge);
    EXPECT_TRUE(text.Lines().isEmpty());
    // Exactly kMaxDataFileSize is accepted, even though the data text is followed by zero bytes up
    // to that size.
    ASSERT_TRUE(QFile::resize(name, pivora::kMaxDataFileSize));
    EXPECT_EQ(text.LoadFromFile(name), pivora::TDataFileLoadResult::Loaded);
}

} // namespace
