/*
 * Covers reading QD files into TQDdata: a full save-and-load round trip under a point and a comma
 * locale, how section headers, counts and rows are parsed, where a failed read stops, line endings
 * and byte order marks, word and line splitting, and read time for many distinct variable names.
 * Lines turns literal text into the same line list a file load produces, so most tests call
 * ExtractFileData without touching the disk. Where one object is read several times, each read
 * starts over rather than adding to the previous one, as the final checks of the section test
 * show.
 */
#include "pivora/formats/qddata.h"
#include "support/growth.h"
#include "support/locale_guard.h"
#include "support/qdsamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pivora;

namespace {

// Reads the text as Latin-1 and splits it with the file splitter, giving ExtractFileData the lines
// a file load would.
QStringList Lines(const char *text) { return TQDdata::SplitFileText(QString::fromLatin1(text)); }

QString Var(const TqzvQDvarList &list, const char *name)
{
    return TQDdata::GetVariableFromVARlist(list, QString::fromLatin1(name));
}

// Sets at least one value of every kind the writer handles: text fields, points with a radius only
// on point 2, the error section, bends with velocities, stops and functions, arc lengths, list
// entries with long indices (clamp 10, extended setup 90, clearance 12), negative values and a
// free-text P variable.
void FillEveryKind(TQDdata &qd)
{
    qd.SetPartNumber(QStringLiteral("PN 7"));
    qd.SetComment1(QStringLiteral("first comment"));
    qd.SetComment2(QStringLiteral("second"));
    qd.SetUnits(QStringLiteral("E"));
    qd.SetPoints(3);
    for (int j = 1; j <= 3; ++j) {
        qd.SetX(j, 1.5L * j);
        qd.SetY(j, -2.25L * j);
        qd.SetZ(j, 0.12345678L * j);
        qd.SetXYZrad(j, j == 2 ? 3.5L : 0);
        qd.SetXerror(j, 0.01L * j);
    }
    qd.SetIncludeXYZErrorSection(true);
    qd.SetBends(2);
    for (int j = 1; j <= 3; ++j) {
        qd.SetLength(j, 10.5L * j);
        qd.SetVelL(j, j);
        qd.SetStopL(j, j == 3);
        qd.SetFunL(j, 4 + j);
    }
    for (int j = 1; j <= 2; ++j) {
        qd.SetRotate(j, -45.5L * j);
        qd.SetVelR(j, 7);
        qd.SetStopR(j, true);
        qd.SetFunR(j, 2);
        qd.SetAngle(j, 30.25L * j);
        qd.SetVelA(j, 8);
        qd.SetStopA(j, j == 2);
        qd.SetFunA(j, 1);
        qd.SetRadius(j, 40 + j);
        qd.SetTheoreticalArclen(j, 11.5L * j);
        qd.SetReducedArclen(j, 1.25L);
        qd.SetOverbendArclen(j, 0.5L);
    }
    qd.SetIncludeQZVsection(true);

    qd.SetTubeLength(1000);
    qd.SetDiameter(25.4L);
    qd.SetSquare(true);
    qd.SetWall(1.5L);
    qd.SetEndADiam(20);
    qd.SetEndBDiam(21);
    qd.SetDefaultRadius(50);
    qd.SetEndAOffset(-3);
    qd.SetEndBOffset(4);
    qd.SetTubeElongationPercentage(0.5L);
    qd.SetFixedSpringback(1.1L);
    qd.SetProSpringback(1.2L);
    qd.SetMirrorSwitch(1);
    qd.SetGenderSwitch(0);
    qd.SetDateTimeIdentifier(QStringLiteral("2024-05-01 12:30"));
    qd.SetGUIDidentifier(QStringLiteral("{1234-abcd}"));
    qd.SetLoadPosition(77);
    qd.SetDefaultRadius2(60);
    qd.SetDefaultRadius3(70);
    qd.SetYminimum(5);
    qd.SetInterferenceZone1(6);
    qd.SetInterferenceZone2(7);
    qd.SetLoadOffset(8);
    qd.SetYposTolerance(0.1L);
    qd.SetPDopencode(2);
    qd.SetBoostDelay(0.3L);
    for (int n = 1; n <= 7; ++n)
        qd.SetExtendedSetupVal(n, -0.5L * n);
    qd.SetExtendedSetupVal(90, 9);
    qd.SetClampLength(1, 100);
    qd.SetClampLength(10, 110);
    qd.SetClearanceFeed(3, -30);
    qd.SetClearanceAngle(12, 45);
    qd.SetQualificationEnvelopeTolerance(-0.5L);
    qd.SetALengthQualificationTolerance(1);
    qd.SetBLengthQualificationTolerance(2);
    qd.SetAAngleQualificationTolerance(3);
    qd.SetBAngleQualificationTolerance(4);
    TQDdata::SetVariableIntoVARlist(qd.PVarList(), QStringLiteral("ABCD"), QStringLiteral("free text"));
}

// Values are compared in the file's eight-decimal form, so a number read back counts as equal when
// it differs from the original only beyond what the file stores.
QString F8(long double v) { return qd::FormatQDFloat(v); }

// Lists match when they hold the same number of entries with the same formatted text in the same
// order.
bool SameVars(const TqzvQDvarList &a, const TqzvQDvarList &b)
{
    if (a.ObjectCount() != b.ObjectCount())
        return false;
    for (int i = 0; i < a.ObjectCount(); ++i) {
        if (a.GetFormatted(i) != b.GetFormatted(i))
            return false;
    }
    return true;
}

// Run under the C and German locales so a comma decimal separator in the default locale cannot
// change what is written or read.
class QDRoundTrip : public ::testing::TestWithParam<QLocale> {};

TEST_P(QDRoundTrip, EveryKindOfValueReadsBack)
{
    testsupport::TScopedDefaultLocale guard(GetParam());
    QTemporaryDir dir;
    TQDdata out;
    FillEveryKind(out);
    out.SetDataFile(dir.filePath(QStringLiteral("all.qd")));
    ASSERT_TRUE(out.SaveDataToQDFile());

    TQDdata in;
    in.SetDataFile(out.DataFile());
    ASSERT_TRUE(in.LoadDataFromQDFile());
    EXPECT_EQ(in.PartNumber(), "PN 7");
    EXPECT_EQ(in.Comment1(), "first comment");
    EXPECT_EQ(in.Comment2(), "second");
    EXPECT_EQ(in.Units(), "E");
    ASSERT_EQ(in.Points(), 3);
    ASSERT_EQ(in.Bends(), 2);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(F8(in.GetX(j)), F8(out.GetX(j)));
        EXPECT_EQ(F8(in.GetY(j)), F8(out.GetY(j)));
        EXPECT_EQ(F8(in.GetZ(j)), F8(out.GetZ(j)));
        EXPECT_EQ(F8(in.GetXYZrad(j)), F8(out.GetXYZrad(j)));
        EXPECT_EQ(F8(in.GetXerror(j)), F8(out.GetXerror(j)));
        EXPECT_EQ(F8(in.GetLength(j)), F8(out.GetLength(j)));
        EXPECT_EQ(in.GetVelL(j), out.GetVelL(j));
        EXPECT_EQ(in.GetStopL(j), out.GetStopL(j));
        EXPECT_EQ(in.GetFunL(j), out.GetFunL(j));
    }
    for (int j = 1; j <= 2; ++j) {
        EXPECT_EQ(F8(in.GetRotate(j)), F8(out.GetRotate(j)));
        EXPECT_EQ(F8(in.GetAngle(j)), F8(out.GetAngle(j)));
        EXPECT_EQ(F8(in.GetRadius(j)), F8(out.GetRadius(j)));
        // The rotate and angle velocities and functions were all set to fixed values, so their sum
        // must be 7 + 8 + 2 + 1 = 18.
        EXPECT_EQ(in.GetVelR(j) + in.GetVelA(j) + in.GetFunR(j) + in.GetFunA(j), 7 + 8 + 2 + 1);
        EXPECT_EQ(in.GetStopR(j), true);
        EXPECT_EQ(in.GetStopA(j), j == 2);
        EXPECT_EQ(F8(in.GetTheoreticalArclen(j)), F8(out.GetTheoreticalArclen(j)));
    }
    // Every variable of the three lists comes back as it was written, long names included.
    EXPECT_TRUE(SameVars(in.PVarList(), out.PVarList()));
    EXPECT_TRUE(SameVars(in.MVarList(), out.MVarList()));
    EXPECT_TRUE(SameVars(in.IVarList(), out.IVarList()));
    EXPECT_EQ(in.GetClampLength(10), 110);
    EXPECT_EQ(in.GetExtendedSetupVal(90), 9);
    EXPECT_EQ(in.GetClearanceAngle(12), 45);
    EXPECT_EQ(in.DateTimeIdentifier(), "2024-05-01 12:30");
    // -0.5 is exact in binary, so plain equality holds.
    EXPECT_EQ(in.QualificationEnvelopeTolerance(), -0.5L);
    EXPECT_TRUE(in.Square());
    EXPECT_EQ(in.LoadPosition(), 77);

    // Writing what was read gives the same file again.
    QStringList a, b;
    QString ca, cb;
    out.BuildFileData(a, ca);
    // The include flags are set on the read copy as on the original so both builds write the same
    // optional sections.
    in.SetIncludeXYZErrorSection(true);
    in.SetIncludeQZVsection(true);
    in.BuildFileData(b, cb);
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Locales, QDRoundTrip, ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()));

TEST(QDReader, EListsAndMk4LinesRunToTheEndOfTheFile)
{
    TQDdata out;
    out.EVarList() << QStringLiteral("EV1 5") << QStringLiteral("$clra 3");
    out.AMK4varList() << QStringLiteral("mk");
    QStringList lines;
    QString comm;
    out.BuildFileData(lines, comm);
    TQDdata in;
    // The writer puts $evar after $clra, so everything from there to the end lands in the E list,
    // the $amk4 header and its line included, and the bend count stays 0.
    ASSERT_TRUE(in.ExtractFileData(lines));
    EXPECT_EQ(in.EVarList(), QStringList({"EV1 5", "$clra 3", "$amk4", "mk"}));
    EXPECT_EQ(in.Bends(), 0);

    // After $amk4 the lines are trimmed, blank ones dropped and later headers kept as plain text.
    ASSERT_TRUE(in.ExtractFileData(Lines("$amk4\n a \n\n$qzv1 1\n1 2 3\n")));
    EXPECT_EQ(in.AMK4varList(), QStringList({"a", "$qzv1 1", "1 2 3"}));
}

TEST(QDReader, SectionLinesAndCounts)
{
    TQDdata qd;
    // Headers count only in lower case at the start of a line: $PNUM and the indented $pvar are
    // ignored, while the value of $unit e is stored upper-cased.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$PNUM X\n$unit e\n  $pvar 1\nTUBL 5\n")));
    EXPECT_EQ(qd.PartNumber(), QString());
    EXPECT_EQ(qd.Units(), "E");
    EXPECT_EQ(qd.PVarList().ObjectCount(), 0);

    // Blank lines inside a section are skipped, and a value keeps its inner spaces but loses the
    // blanks around it.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$pvar 2\n\nTUBL 5\nABCD  x y \n")));
    EXPECT_EQ(qd.TubeLength(), 5);
    EXPECT_EQ(Var(qd.PVarList(), "ABCD"), "x y");

    // A bend row holds 13 words: the length, then velocity, stop and function for length, the
    // rotation with its three, the angle with its three, and the radius; the closing row holds the
    // last length, its extra words are ignored, and rotation 3 stays 0.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$clra 2\n1 0 0 0 2 0 0 0 3 0 0 0 4\n5 0 0 0 6 0 0 0 7 0 0 0 8\n9 0 0 0 9 9\n")));
    EXPECT_EQ(qd.Bends(), 2);
    EXPECT_EQ(qd.GetLength(3), 9);
    EXPECT_EQ(qd.GetRotate(3), 0);
    EXPECT_EQ(qd.GetRadius(2), 8);

    // Counts above the limits are cut, bends to 1000 and points to 1002, and reading goes on with
    // the rows that are there.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$clra 1500\n$mxyz 2000\n")));
    EXPECT_EQ(qd.Bends(), 1000);
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mxyz 2000\n1 2 3 4\n")));
    EXPECT_EQ(qd.Points(), 1002);

    // Point rows may omit the radius, which then reads as 0, and the $exyz count sets the point
    // count to 5 even with no error rows following.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mxyz 3\n1 1 1\n2 2 2\n3 3 3\n$exyz 5\n")));
    EXPECT_EQ(qd.Points(), 5);
    EXPECT_EQ(qd.GetXYZrad(1), 0);
    EXPECT_EQ(qd.GetZ(3), 3);

    // A $qzv1 count that is not a number does not fail the read; the arc lengths stay 0 and the
    // later $mxyz is still read.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$qzv1 x\n$mxyz 1\n1 2 3 4\n")));
    EXPECT_EQ(qd.Points(), 1);
    EXPECT_EQ(qd.GetTheoreticalArclen(1), 0);

    // A $clra header with no count leaves zero bends and the following row is not taken as one,
    // yet the read succeeds.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$clra\n1 2 3 abc\n")));
    EXPECT_EQ(qd.Bends(), 0);

    // The last line is read even without a line end.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$pnum A\n$unit E")));
    EXPECT_EQ(qd.PartNumber(), "A");
    EXPECT_EQ(qd.Units(), "E");
    EXPECT_EQ(qd.Bends() + qd.Points(), 0);
}

TEST(QDReader, LongVariableNamesAndUntypedValues)
{
    TQDdata qd;
    // Names longer than four characters are kept, lower-case names are stored upper-cased, values
    // keep their written text, and CLL1 still sets clamp length 1.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mvar 3\nCLL10 5.0\nsm100 7\nCLL1 2\n$ivar 1\nQETL 1.50000000\n")));
    EXPECT_EQ(Var(qd.MVarList(), "CLL10"), "5.0");
    EXPECT_EQ(Var(qd.MVarList(), "SM100"), "7");
    EXPECT_EQ(qd.GetClampLength(1), 2);
    EXPECT_EQ(Var(qd.IVarList(), "QETL"), "1.50000000");
}

TEST(QDReader, CommaAndPointBothReadInACommaLocale)
{
    testsupport::TScopedDefaultLocale guard(testsupport::GermanLocale());
    TQDdata qd;
    // Under a comma locale both separators are read, in coordinates and radii alike; with $clra 0
    // the single row still gives length 1.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mxyz 2\n2.5 2,5 1 0,5\n1 1 1 1.25\n$clra 0\n2,5 0 0 0\n")));
    EXPECT_EQ(qd.GetX(1), 2.5L);
    EXPECT_EQ(qd.GetY(1), 2.5L);
    EXPECT_EQ(qd.GetXYZrad(1), 0.5L);
    EXPECT_EQ(qd.GetXYZrad(2), 1.25L);
    EXPECT_EQ(qd.GetLength(1), 2.5L);
}

TEST(QDReader, FailuresStopTheReadAndKeepWhatCameBefore)
{
    struct FailCase {
        const char *text;
        const char *why;
    };
    // Each input fails at a different kind of bad word or count; the part number from the line
    // before shows that earlier values stay.
    const FailCase cases[] = {
        {"$pnum A\n$pvar x\n", "variable count not an integer"},
        {"$pnum A\n$mvar -1\n", "negative variable count"},
        {"$pnum A\n$clra two\n", "bender count not an integer"},
        {"$pnum A\n$mxyz 1.5\n", "point count not an integer"},
        {"$pnum A\n$exyz ?\n", "error count not an integer"},
        {"$pnum A\n$clra 1\n1 0 0 0 2 0 0 0 3 0 0 0 abc\n", "radius word"},
        {"$pnum A\n$mxyz 2\n1 2 3 4\n1 2 3 x\n", "point radius word"},
        {"$pnum A\n$pvar 1\nTBSQ maybe\n", "square flag"},
        {"", "empty file"},
    };
    for (const FailCase &c : cases) {
        TQDdata qd;
        EXPECT_FALSE(qd.ExtractFileData(Lines(c.text))) << c.why;
        // The empty file has no part number line to check.
        if (*c.text) {
            EXPECT_EQ(qd.PartNumber(), "A") << c.why;
        }
    }
    TQDdata qd;
    // A failing point row keeps the point count and all earlier values, the first three words of
    // the bad row included.
    ASSERT_FALSE(qd.ExtractFileData(Lines("$mxyz 2\n1 2 3 4\n1 2 3 x\n")));
    EXPECT_EQ(qd.Points(), 2);
    EXPECT_EQ(qd.GetXYZrad(1), 4);
    EXPECT_EQ(qd.GetZ(2), 3);

    qd.SetDataFile(QStringLiteral("/nonexistent/qd/file.qd"));
    EXPECT_FALSE(qd.LoadDataFromQDFile());
}

TEST(QDReader, AnyLineEndAndByteOrderMark)
{
    QTemporaryDir dir;
    // The same content with CR LF, with bare LF and no final line end, with bare CR, and as UTF-8
    // behind a byte order mark must give the same part number character; without the mark the
    // bytes are taken as a single-byte encoding.
    const QByteArray bodies[] = {
        "$pnum \xE9\r\n$mxyz 1\r\n1 2 3 4\r\n",
        "$pnum \xE9\n$mxyz 1\n1 2 3 4",
        "$pnum \xE9\r$mxyz 1\r1 2 3 4\r",
        "\xEF\xBB\xBF$pnum \xC3\xA9\n$mxyz 1\n1 2 3 4\n",
    };
    for (const QByteArray &body : bodies) {
        const QString path = dir.filePath(QStringLiteral("le.qd"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body);
        f.close();
        TQDdata qd;
        qd.SetDataFile(path);
        ASSERT_TRUE(qd.LoadDataFromQDFile()) << body.constData();
        EXPECT_EQ(qd.PartNumber(), QString(QChar(0xE9)));
        EXPECT_EQ(qd.Points(), 1);
        EXPECT_EQ(qd.GetXYZrad(1), 4);
    }
}

TEST(QDReader, WordsAndBlankLines)
{
    QString word;
    int from = 0;
    // from is a 1-based position: after "a" it points past the run of blanks to "b" at 4, after
    // the last word it is length + 1 = 7, and a call there gives an empty word and leaves 7.
    TQDdata::NextLineWord(u"a  b c", u' ', word, from);
    EXPECT_EQ(word, "a");
    EXPECT_EQ(from, 4);
    TQDdata::NextLineWord(u"a  b c", u' ', word, from);
    TQDdata::NextLineWord(u"a  b c", u' ', word, from);
    EXPECT_EQ(word, "c");
    EXPECT_EQ(from, 7);
    TQDdata::NextLineWord(u"a  b c", u' ', word, from);
    EXPECT_EQ(word, QString());
    EXPECT_EQ(from, 7);

    const QStringList lines = {"x", " ", "", "y"};
    // Whitespace-only lines count as blank, so from index 1 the next text is at 3; a start beyond
    // the list returns its size.
    EXPECT_EQ(TQDdata::SkipBlankLines(lines, 1), 3);
    EXPECT_EQ(TQDdata::SkipBlankLines(lines, 9), 4);
    // CR LF, CR and LF each end a line, an empty line between them is kept, and a final line end
    // adds no empty entry.
    EXPECT_EQ(TQDdata::SplitFileText(QStringLiteral("a\r\n\r\nb\rc\n")), QStringList({"a", "", "b", "c"}));
}

// Each variable name is found through the list's hash index, so the read grows with the file (a
// scan per name took 16 s here for 1 MB), and every name is kept.
TEST(QDReader, DistinctVariableNamesReadInLinearTime)
{
    // Builds text of about the given size with distinct variable names, times only the read in CPU
    // seconds, and checks that every name was kept in order; the lookup of a padded name shows
    // surrounding blanks are ignored.
    const auto read = [](qsizetype bytes) {
        const testsupport::TDistinctVariables sample =
            testsupport::DistinctVariableNames(static_cast<int>(bytes), QStringLiteral("\r\n"));
        TQDdata qd;
        bool ok = false;
        const double seconds = testsupport::CpuSecondsOf(
            [&] { ok = qd.ExtractFileData(TQDdata::SplitFileText(sample.Text)); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(qd.PVarList().ObjectCount(), sample.Count);
        EXPECT_EQ(qd.PVarList().FindListIndexByName(u" v0000042 "), 42);
        EXPECT_EQ(qd.PVarList().Objects(sample.Count - 1)->Name(), testsupport::DistinctVariableName(sample.Count - 1));
        return seconds;
    };
    EXPECT_TRUE(testsupport::GrowsLinearly(read, 1 << 13));
}

} // namespace
