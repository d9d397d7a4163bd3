/*
 * Tests the QD data reader in two ways. It writes a hand-over file into a temporary directory and
 * loads it through SetDataFile and LoadDataFromQDFile under the C and German default locales. It
 * also feeds in-memory line lists straight to ExtractFileData. Case tables pin down how a declared
 * point count is clamped against the rows actually present, how short or unreadable rows fail the
 * read while keeping what came before, the 52-point and 50-row limits, what Clear resets, and how
 * sections and variables are read. A timing test checks that reading distinct variable names grows
 * linearly.
 */
#include "lumetra/tube/qdreader.h"
#include "support/growth.h"
#include "support/locale_guard.h"
#include "support/qdsamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lumetra::TQDdata;

namespace {

// The bytes Pivora's hand-over writes (part name, unit, three points, diameter, cut length).
const QByteArray kHandOverFile = "\r\n$pnum P-1\r\n\r\n$unit M\r\n\r\n$mxyz 3\r\n"
                                 "0.00000000 0.00000000 0.00000000 0.00000000\r\n"
                                 "100.50000000 -20.25000000 0.00000000 12.34567891\r\n"
                                 "100.50000000 179.75000000 33.00000000 0.00000000\r\n"
                                 "\r\n$clra 0\r\n0.00000000 0 0 0\r\n\r\n"
                                 "$pvar 2\r\nTBDI 25.40000000\r\nTUBL 1000.00000000\r\n\r\n\r\n";

// Splits on '\n' only and drops the one empty piece a trailing newline leaves, so "a\nb\n" gives
// two lines and "" gives an empty list; any '\r' stays on its line.
QStringList Lines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Row j has X = j, Y 0, Z -1.5 and radius 2, so GetX(n) == n proves the nth row landed in 1-based
// slot n.
QString PointRows(int count)
{
    QString text;
    for (int j = 1; j <= count; ++j)
        text += QStringLiteral("%1.00000000 0.00000000 -1.50000000 2.00000000\n").arg(j);
    return text;
}

class ViewerReader : public ::testing::TestWithParam<QLocale> {};

// The same expectations must hold under both locales, so the point-decimal numbers in the file
// must read whatever the default locale's decimal separator is.
TEST_P(ViewerReader, ReadsTheHandOverFile)
{
    testsupport::TScopedDefaultLocale guard(GetParam());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lumetra.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kHandOverFile);
    f.close();

    TQDdata qd;
    qd.SetDataFile(path);
    ASSERT_TRUE(qd.LoadDataFromQDFile());
    EXPECT_EQ(qd.PartNumber(), "P-1");
    EXPECT_EQ(qd.Units(), "M");
    ASSERT_EQ(qd.Points(), 3);
    // The getters are 1-based: GetX(2) is the second $mxyz row, 100.5.
    EXPECT_EQ(qd.GetX(2), 100.5L);
    EXPECT_EQ(qd.GetY(3), 179.75L);
    EXPECT_EQ(qd.GetZ(3), 33);
    EXPECT_EQ(qd.GetXYZrad(2), 12.34567891L);
    EXPECT_EQ(qd.GetXYZrad(1), 0);
    EXPECT_EQ(qd.Diameter(), 25.4L);
    EXPECT_EQ(qd.TubeLength(), 1000);
    // The file has no TBSQ variable, so Square stays false; "$clra 0" leaves Bends at 0.
    EXPECT_FALSE(qd.Square());
    EXPECT_EQ(qd.Bends(), 0);

    // The same object is reused; a path with no file behind it makes the load return false.
    qd.SetDataFile(dir.filePath(QStringLiteral("missing.dat")));
    EXPECT_FALSE(qd.LoadDataFromQDFile());
}

INSTANTIATE_TEST_SUITE_P(Locales, ViewerReader, ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()));

// The point count is the declared count held to 0..52 (negative: 52) and lowered to the rows that
// are there and read in full; PointsInFile adds the rows beyond the 52 kept that read as points.
TEST(ViewerReaderPoints, CountFollowsTheRowsThatAreThere)
{
    // Two whole rows and then "3.0000" cut in the middle of the first number, so only two points
    // read.
    const QString cut = QStringLiteral("1.00000000 0.00000000 -1.50000000 2.00000000\n"
                                       "2.00000000 0.00000000 -1.50000000 2.00000000\n3.0000");
    struct Case {
        QString text;
        bool read;
        int points, inFile;
    };
    // read is ExtractFileData's result, points is Points() and inFile is PointsInFile(). For
    // example, "$mxyz 5" over three rows gives 3 and still reads true. A count too large for an
    // int fails outright with 0 points. "-5" over 60 rows counts as 52, so PointsInFile is also
    // 52. With 70 rows under "$mxyz 60", only the 60 declared rows are counted.
    const Case cases[] = {
        {"$mxyz 3\n" + PointRows(3), true, 3, 3},
        {"$mxyz 2\n" + PointRows(3), true, 2, 2},
        {"$mxyz 0\n" + PointRows(3), true, 0, 0},
        {"$mxyz 5\n" + PointRows(3), true, 3, 3},
        {"$mxyz 100000\n" + PointRows(3), true, 3, 3},
        {"$mxyz 2147483647\n" + PointRows(3), true, 3, 3},
        {"$mxyz -1\n" + PointRows(3), true, 3, 3},
        {"$mxyz -2147483648\n" + PointRows(3), true, 3, 3},
        {"$mxyz 99999999999\n" + PointRows(3), false, 0, 0},
        // A blank line or the next section where a row should be ends the read.
        {"$mxyz 5\n" + PointRows(3) + "\n$pvar 1\nTBDI 20\n", false, 3, 3},
        {"$mxyz 5\n" + PointRows(3) + "$pnum X\n", false, 3, 3},
        // Rows cut short: in the middle of a number, a missing radius word, a first row cut.
        {"$mxyz 3\n" + cut, false, 2, 2},
        {"$mxyz 3\n" + PointRows(1) + "5 6 7\n8 9 10 11\n", false, 1, 1},
        {"$mxyz 3\n1.5 2", false, 0, 0},
        // Numbers beyond the range of the doubles the tube is built with do not read.
        {"$mxyz 3\n" + PointRows(1) + "1e400 0 0 0\n", false, 1, 1},
        {"$mxyz 3\n" + PointRows(2) + "3 0 -1.5 -1e309\n", false, 2, 2},
        {"$mxyz 1\n1 0 -1.5 1e308\n", true, 1, 1},
        // More than the model keeps: the first 52 are read, the rest counted.
        {"$mxyz 60\n" + PointRows(60), true, 52, 60},
        {"$mxyz 60\n" + PointRows(70), true, 52, 60},
        {"$mxyz 100000\n" + PointRows(60), true, 52, 60},
        {"$mxyz -5\n" + PointRows(60), true, 52, 52},
        {"$mxyz 60\n" + PointRows(55) + "\n$pvar 1\nTBDI 20\n", true, 52, 55},
        {"$mxyz 60\n" + PointRows(53) + "x 1 2 3\n" + PointRows(3), true, 52, 53},
        {"$mxyz 60\n" + PointRows(52), true, 52, 52},
    };
    for (const Case &c : cases) {
        // Names each case by its first 40 characters so a failure shows which text it came from.
        SCOPED_TRACE(c.text.left(40).toStdString());
        // A fresh reader per case, so no count or slot carries over from the previous text.
        TQDdata qd;
        EXPECT_EQ(qd.ExtractFileData(Lines(c.text)), c.read);
        EXPECT_EQ(qd.Points(), c.points);
        EXPECT_EQ(qd.PointsInFile(), c.inFile);
        // The last kept point must be row number `points`, and with PointRows its X equals that
        // number.
        if (c.points > 0) {
            EXPECT_EQ(qd.GetX(c.points), c.points);
            EXPECT_EQ(qd.GetZ(c.points), -1.5L);
        }
        // Checked only below 52, because slot 53 lies beyond what the model keeps.
        if (c.points < 52) {
            EXPECT_EQ(qd.GetX(c.points + 1), 0) << "a row that does not read stores nothing";
        }
    }
}

TEST(ViewerReaderLimits, KeepsAtMost52PointsAnd50Rows)
{
    TQDdata qd;
    // The $pnum section after the 60 rows still reads, so skipping rows beyond 52 does not end the
    // parse.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mxyz 60\n" + PointRows(60) + "$pnum after\n")));
    EXPECT_EQ(qd.Points(), 52);
    EXPECT_EQ(qd.PointsInFile(), 60);
    EXPECT_EQ(qd.GetX(52), 52);
    // An index past 52 reads back as the 52nd point, X = 52.
    EXPECT_EQ(qd.GetX(60), 52);
    EXPECT_EQ(qd.PartNumber(), "after");

    QString rows;
    for (int j = 1; j <= 60; ++j)
        rows += QStringLiteral("%1 5 0 0 -10 6 0 0 -%1 -7 0 0 %1.5\n").arg(j);
    ASSERT_TRUE(qd.ExtractFileData(Lines("$clra 60\n" + rows)));
    // Of the 60 declared rows, 50 are kept (GetLength(50) is 50) and Bends reports 49.
    EXPECT_EQ(qd.Bends(), 49);
    EXPECT_EQ(qd.GetLength(50), 50);
    EXPECT_EQ(qd.GetRadius(49), 49.5L);
    EXPECT_EQ(qd.GetRotate(3), -10);
    EXPECT_EQ(qd.GetAngle(3), 0);
    EXPECT_EQ(qd.GetVelR(3), 6);
    EXPECT_EQ(qd.GetVelA(3), 0);
}

TEST(ViewerReaderLimits, ShortRowsAndUnreadableWordsFailTheRead)
{
    TQDdata qd;
    // A failed read keeps what it had already read: the part number and the first point, whose
    // radius is 4.
    ASSERT_FALSE(qd.ExtractFileData(Lines("$pnum A\n$mxyz 3\n1 2 3 4\n5 6 7\n8 9 10 11\n")));
    EXPECT_EQ(qd.PartNumber(), "A");
    EXPECT_EQ(qd.Points(), 1) << "the row that does not read is not a point";
    EXPECT_EQ(qd.GetXYZrad(1), 4);

    // Each text must fail: a non-numeric or missing count, unreadable words, a number out of
    // double range, a TBSQ value that is not a boolean word, a point row with a fifth word, and
    // empty input.
    const char *failing[] = {
        "$mxyz x\n",
        "$clra\n",
        "$clra 1\n1 0 0 0 2 0 0 0 3 0 0 0\n",
        "$clra 0\nabc\n",
        "$pvar y\n",
        "$pvar 1\nTBDI wide\n",
        "$pvar 1\nTBDI 1e400\n",
        "$pvar 1\nTBSQ maybe\n",
        "$mxyz 1\n1 2 3 4 5\n",
        "",
    };
    for (const char *text : failing)
        EXPECT_FALSE(qd.ExtractFileData(Lines(QString::fromLatin1(text)))) << text;
}

TEST(ViewerReaderLimits, ClearResetsPointsAndSquare)
{
    TQDdata qd;
    // "TBSQ True" sets Square, which the test relies on so that Clear is seen to reset it.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$pvar 1\nTBSQ True\n$mxyz 1\n1 2 3 4\n")));
    EXPECT_TRUE(qd.Square());
    EXPECT_EQ(qd.Points(), 1);
    qd.Clear();
    EXPECT_FALSE(qd.Square());
    EXPECT_EQ(qd.Points(), 0);
    EXPECT_EQ(qd.GetX(1), 0);
    // After Clear, Bends reports 1, unlike the 0 that "$clra 0" gives.
    EXPECT_EQ(qd.Bends(), 1);
    EXPECT_EQ(qd.PVarList().ObjectCount(), 0);
}

TEST(ViewerReaderSections, VariablesEvarAndRadiusText)
{
    TQDdata qd;
    // No blank lines are skipped: the blank line is the first variable.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$pvar 2\n\nTBDI -3\nABCD 1\n")));
    // Only one variable object is kept, the one with the empty name, and Diameter stays 0.
    EXPECT_EQ(qd.PVarList().ObjectCount(), 1);
    EXPECT_EQ(qd.PVarList().Objects(0)->Name(), QString());
    EXPECT_EQ(qd.Diameter(), 0);

    // A negative $mvar count still reads: three objects, the first named CLL10. The "$mxyz 1" with
    // no row after it leaves Points at 0.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mvar -1\nCLL10 5\nSM11 2\n$mxyz 1\n")));
    EXPECT_EQ(qd.MVarList().ObjectCount(), 3);
    EXPECT_EQ(qd.MVarList().Objects(0)->Name(), "CLL10");
    EXPECT_EQ(qd.Points(), 0);

    // $evar lines are trimmed and inner blank lines are kept. The final blank line is not kept,
    // giving a, "" and b.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$evar\n a \n\nb\n\n")));
    EXPECT_EQ(qd.EVarList(), QStringList({"a", "", "b"}));

    // $spin, $ivar and $exyz are passed over, extra spaces around the radius still read, and the
    // unit letter comes back upper-cased.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$spin x\n$ivar 1\n$exyz 1\n$mxyz 1\n1 2 3   12.34567891 \n$unit e\n")));
    EXPECT_EQ(qd.GetXYZrad(1), 12.34567891L);
    EXPECT_EQ(qd.Units(), "E");
}

TEST(ViewerReaderSections, CommaAndPointInACommaLocale)
{
    testsupport::TScopedDefaultLocale guard(testsupport::GermanLocale());
    TQDdata qd;
    // Under the German locale both "2,5" and "2.5" read as 2.5, in point rows and in variables
    // alike.
    ASSERT_TRUE(qd.ExtractFileData(Lines("$mxyz 1\n2,5 2.5 1 0,5\n$pvar 1\nTBDI 25,4\n")));
    EXPECT_EQ(qd.GetX(1), 2.5L);
    EXPECT_EQ(qd.GetY(1), 2.5L);
    EXPECT_EQ(qd.GetXYZrad(1), 0.5L);
    EXPECT_EQ(qd.Diameter(), 25.4L);
}

// Distinct variable names read in linear time (a scan per name took 38 s here for 1 MB), and every
// name is kept.
TEST(ViewerReaderLimits, DistinctVariableNamesReadInLinearTime)
{
    // Builds a sample of about `bytes` bytes with distinct names and checks that every name is
    // kept and that v0000042 sits at index 42. It returns the CPU seconds of the read alone, so
    // GrowsLinearly can compare sizes.
    const auto read = [](qsizetype bytes) {
        const testsupport::TDistinctVariables sample =
            testsupport::DistinctVariableNames(static_cast<int>(bytes), QStringLiteral("\n"));
        TQDdata qd;
        bool ok = false;
        const double seconds = testsupport::CpuSecondsOf([&] { ok = qd.ExtractFileData(Lines(sample.Text)); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(qd.PVarList().ObjectCount(), sample.Count);
        EXPECT_EQ(qd.PVarList().FindListIndexByName(u"v0000042"), 42);
        return seconds;
    };
    // 1 << 13 is 8192 bytes, the size argument handed to GrowsLinearly.
    EXPECT_TRUE(testsupport::GrowsLinearly(read, 1 << 13));
}

} // namespace
