/*
 * Exercises the editing side of TQDdata: unit conversion, scaling linear values by a factor,
 * finding and combining adjacent bends, copying one model into another, building the rich-text log
 * and writing the scrambled file. FillBends seeds every row with values derived from its index, so
 * after a combine or a scale a value alone shows which row it came from. Every test builds its own
 * TQDdata, and the log test pins the default locale to C so numbers are written with a decimal
 * point.
 */
#include "pivora/formats/qddata.h"
#include "support/locale_guard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pivora;

namespace {

// Bends with lengths, rotations and angles numbered by row so moved rows are easy to recognise.
void FillBends(TQDdata &qd, int bends)
{
    // The length and length-velocity columns have one row more than there are bends, so the loop
    // runs to bends + 1 while rotation, angle and radius stop at bends. With bends = 2: lengths
    // 10, 20, 30, rotations 100, 200, angles 1, 2 and radii 1000, 2000.
    qd.SetBends(bends);
    for (int j = 1; j <= bends + 1; ++j) {
        qd.SetLength(j, 10 * j);
        qd.SetVelL(j, j);
        if (j <= bends) {
            qd.SetRotate(j, 100 * j);
            qd.SetAngle(j, j);
            qd.SetRadius(j, 1000 * j);
        }
    }
}

// Conversion happens only when the units differ: 10 inches become 254 (10 x 25.4) with unit M, a
// second metric call leaves 254, and the way back divides, so it is compared within 1e-8.
TEST(QDConvert, MetricAndEnglishConvertOnceOnly)
{
    TQDdata qd;
    qd.SetUnits(QStringLiteral("E"));
    qd.SetTubeLength(10);
    qd.ConvertToMetric();
    EXPECT_EQ(qd.Units(), "M");
    EXPECT_EQ(qd.TubeLength(), 254);
    qd.ConvertToMetric();
    EXPECT_EQ(qd.TubeLength(), 254);
    qd.ConvertToEnglish();
    EXPECT_EQ(qd.Units(), "E");
    EXPECT_NEAR(static_cast<double>(qd.TubeLength()), 10, 1e-8);
    qd.ConvertToEnglish();
    EXPECT_NEAR(static_cast<double>(qd.TubeLength()), 10, 1e-8);
}

TEST(QDConvert, FactorScalesLinearValuesOnly)
{
    TQDdata qd;
    FillBends(qd, 2);
    qd.SetTheoreticalArclen(1, 4);
    qd.SetPoints(2);
    qd.SetX(2, 1.5L);
    qd.SetXYZrad(2, 3);
    qd.SetXerror(2, 1);
    qd.SetDiameter(20);
    qd.SetEndAOffset(-1);
    qd.SetClampLength(3, 5);
    qd.SetClearanceAngle(1, 30);
    qd.SetDefaultRadius2(40);
    qd.SetFixedSpringback(2);
    qd.SetLengthMaster(1, 9);
    qd.ConvertAllLinearByFactor(2);

    // Factor 2 doubles point coordinates and radii, lengths (row 3: 30 to 60), bend radii, arc
    // lengths, diameter, end offset and clamp length, while errors, rotations, angles, clearance
    // angle, the second default radius, springback and master lengths keep their values.
    EXPECT_EQ(qd.GetX(2), 3);
    EXPECT_EQ(qd.GetXYZrad(2), 6);
    EXPECT_EQ(qd.GetXerror(2), 1);
    EXPECT_EQ(qd.GetLength(3), 60);
    EXPECT_EQ(qd.GetRadius(2), 4000);
    EXPECT_EQ(qd.GetRotate(2), 200);
    EXPECT_EQ(qd.GetAngle(2), 2);
    EXPECT_EQ(qd.GetTheoreticalArclen(1), 8);
    EXPECT_EQ(qd.Diameter(), 40);
    EXPECT_EQ(qd.EndAOffset(), -2);
    EXPECT_EQ(qd.GetClampLength(3), 10);
    EXPECT_EQ(qd.GetClearanceAngle(1), 30);
    EXPECT_EQ(qd.DefaultRadius2(), 40);
    EXPECT_EQ(qd.FixedSpringback(), 2);
    EXPECT_EQ(qd.GetLengthMaster(1), 9);

    // After scaling by zero, TBDI, AEOF and CLL3 are no longer found by name in their lists, while
    // SMV5 still is.
    qd.ConvertAllLinearByFactor(0);
    EXPECT_EQ(qd.PVarList().FindListIndexByName(u"TBDI"), -1);
    EXPECT_EQ(qd.PVarList().FindListIndexByName(u"AEOF"), -1);
    EXPECT_EQ(qd.MVarList().FindListIndexByName(u"CLL3"), -1);
    EXPECT_NE(qd.MVarList().FindListIndexByName(u"SMV5"), -1);
}

TEST(QDBends, AdjacentBendSearch)
{
    TQDdata qd;
    FillBends(qd, 3);
    qd.SetLength(2, 50);
    // A near-zero straight before bend 3 (0.005) with a rotation of -0.5 makes bends 2 and 3
    // adjacent; a rotation of 1 no longer counts.
    qd.SetLength(3, 0.005L);
    qd.SetRotate(3, -0.5L);
    EXPECT_EQ(qd.AdjacentBendFoundAt(), 2);
    qd.SetRotate(3, 1);
    EXPECT_EQ(qd.AdjacentBendFoundAt(), -1);
    // With a single bend the zero length is the last straight, after which no bend follows, so
    // nothing is found.
    FillBends(qd, 1);
    qd.SetLength(2, 0);
    EXPECT_EQ(qd.AdjacentBendFoundAt(), -1);
}

TEST(QDBends, CombineMovesTheFollowingRowsUp)
{
    TQDdata qd;
    FillBends(qd, 4);
    // Combining bend 2 adds angle 3 to it (2 + 3 = 5) and keeps its radius of 2000; the straight
    // between them goes, so the length, rotation and angle rows from 4 on move up one, and the
    // last length 50 becomes row 4.
    ASSERT_TRUE(qd.CombineBendAt(2));
    EXPECT_EQ(qd.Bends(), 3);
    EXPECT_EQ(qd.GetAngle(2), 5);
    EXPECT_EQ(qd.GetRadius(2), 2000);
    EXPECT_EQ(qd.GetLength(3), 40);
    EXPECT_EQ(qd.GetRotate(3), 400);
    EXPECT_EQ(qd.GetAngle(3), 4);
    EXPECT_EQ(qd.GetLength(4), 50);
    EXPECT_EQ(qd.GetVelL(3), 3);

    FillBends(qd, 4);
    // Combining the second-last bend gives angle 3 + 4 = 7, and the final straight of 50 moves up
    // to row 4.
    ASSERT_TRUE(qd.CombineBendAt(3));
    EXPECT_EQ(qd.Bends(), 3);
    EXPECT_EQ(qd.GetAngle(3), 7);
    EXPECT_EQ(qd.GetLength(4), 50);

    // The last bend has nothing to combine with, and 5, 0 and -1 lie outside 1..bends, so each is
    // refused and the rows stay untouched.
    for (const int bend : {4, 5, 0, -1}) {
        FillBends(qd, 4);
        EXPECT_FALSE(qd.CombineBendAt(bend)) << bend;
        EXPECT_EQ(qd.Bends(), 4);
        EXPECT_EQ(qd.GetAngle(4), 4);
    }
}

TEST(QDCopy, AssignFromCopiesPointsRowsAndThePAndMLists)
{
    TQDdata src;
    src.SetPartNumber(QStringLiteral("X"));
    src.SetUnits(QStringLiteral("E"));
    FillBends(src, 2);
    src.SetStopA(1, true);
    src.SetFunL(1, 5);
    src.SetPoints(2);
    src.SetY(2, 7);
    src.SetDiameter(3);
    src.SetYminimum(4);
    src.SetBAngleQualificationTolerance(1);
    src.SetBendsMaster(2);
    src.SetLengthMaster(1, 6);

    TQDdata dst;
    dst.AssignFrom(src);
    EXPECT_EQ(dst.PartNumber(), "X");
    EXPECT_EQ(dst.Units(), "E");
    EXPECT_EQ(dst.Bends(), 2);
    EXPECT_EQ(dst.GetRadius(2), 2000);
    EXPECT_EQ(dst.GetLength(3), 30);
    EXPECT_EQ(dst.GetY(2), 7);
    EXPECT_EQ(dst.Diameter(), 3);
    EXPECT_EQ(dst.Yminimum(), 4);
    EXPECT_EQ(dst.IVarList().ObjectCount(), 0);
    EXPECT_FALSE(dst.GetStopA(1));
    EXPECT_EQ(dst.GetFunL(1), 0);
    EXPECT_EQ(dst.BendsMaster(), 0);
    EXPECT_EQ(dst.GetLengthMaster(1), 0);
}

// Keeps the last text handed over and counts the hand-overs, so the test can see the whole log
// arrive in a single load.
class TRecordingView final : public IQDRichTextView {
public:
    void LoadRichText(const QString &rtf) override
    {
        text = rtf;
        ++loads;
    }
    QString text;
    int loads = 0;
};

TEST(QDLog, FixedLinesAndConvertedBlock)
{
    testsupport::TScopedDefaultLocale guard(testsupport::CLocale());
    TQDdata qd;
    // Braces and backslashes in the part number must come out escaped as RTF text.
    qd.SetPartNumber(QStringLiteral("A{b}\\c"));
    FillBends(qd, 1);
    qd.SetStopR(1, true);
    qd.SetPoints(1);
    qd.SetX(1, 25.4L);
    qd.SetTubeLength(254);
    const QStringList log = qd.BuildLogLines();

    const QString title = QStringLiteral("\\deflang1033\\pard\\plain\\f3\\fs16\\b ");
    const QString par = QStringLiteral("\\par \\plain\\f3\\fs16 ");
    const QString field = QStringLiteral("\\par \\pard\\plain\\f3\\fs16 ");
    const QString row = QStringLiteral(
        "\\par \\pard\\tx320\\tx570\\tx1500\\tx1700\\tx2600\\tx2850\\tx3700\\tx4100\\plain\\f3\\fs16 ");
    ASSERT_GT(log.size(), 12);
    EXPECT_TRUE(log[0].startsWith(u"{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"));
    EXPECT_EQ(log[1], "{\\colortbl\\red0\\green0\\blue0;}");
    EXPECT_EQ(log.mid(2, 8), QStringList({title + QString(55, u'='), par, title + " Bender Data ", par,
                                          title + QString(55, u'='), par, par,
                                          title + "-- QD Bender Data------------"}));
    EXPECT_EQ(log.mid(10, 6), QStringList({field + "Part Number: A\\{b\\}\\\\c", field + "Unit: Millimeter",
                                           field + "Bends: 1", field + "Tube Length: 254.000",
                                           field + "Tube Diameter: 0.000", par}));
    EXPECT_TRUE(log.contains(row + "1\\tab X\\tab 25.400\\tab Y\\tab 0.000\\tab Z\\tab 0.000\\tab Rad\\tab 0.000"));
    EXPECT_TRUE(log.contains(row + "1\\tab L\\tab 10.000\\tab R\\tab 100.000\\tab A\\tab 1.000\\tab Rad\\tab 1000.000"));
    EXPECT_TRUE(log.contains(row + "2\\tab L\\tab 20.000"));
    EXPECT_TRUE(log.contains(row + "1\\tab L Velocity 1\\tab R Velocity 0\\tab A Velocity 0"));
    EXPECT_TRUE(log.contains(row + "1\\tab L Stop Off\\tab R Stop ON\\tab A Stop Off"));
    EXPECT_TRUE(log.contains(row + "2\\tab L Function 0"));
    // The default units are metric, so the second block shows inches: tube length 254 becomes
    // 10.000, X 25.4 becomes 1.000 and length row 2 of 20 becomes 0.787.
    EXPECT_TRUE(log.contains(title + "-- Same Data Converted to Inches -------------"));
    EXPECT_TRUE(log.contains(field + "Tube Length: 10.000"));
    EXPECT_TRUE(log.contains(row + "1\\tab X\\tab 1.000\\tab Y\\tab 0.000\\tab Z\\tab 0.000\\tab Rad\\tab 0.000"));
    EXPECT_TRUE(log.contains(row + "2\\tab L\\tab 0.787  "));
    EXPECT_EQ(log.mid(log.size() - 5), QStringList({par, title + "-- End of data------------", par, par, "\\par }"}));

    qd.SetUnits(QStringLiteral("E"));
    TRecordingView view;
    // With units E the converted block is in millimetres, and the lines reach the view joined with
    // CR LF, one also following the closing line.
    qd.CurrentQDDataToLog(view);
    EXPECT_EQ(view.loads, 1);
    EXPECT_TRUE(view.text.contains(field + "Unit: Inch\r\n"));
    EXPECT_TRUE(view.text.contains(title + "-- Same Data Converted to Millimeters -------------\r\n"));
    EXPECT_TRUE(view.text.endsWith("\\par }\r\n"));
}

TEST(QDScramble, ScrambledFileUnscramblesToTheFileText)
{
    QTemporaryDir dir;
    TQDdata qd;
    qd.SetPartNumber(QStringLiteral("P\u00e9"));
    qd.SetDataFile(dir.filePath(QStringLiteral("s.qd")));
    // The scrambled file is a single line ending in CR LF; read back as Latin-1 and unscrambled,
    // it equals the plain file lines joined with CR LF plus a final CR LF, non-ASCII part number
    // included.
    ASSERT_TRUE(qd.SaveDataToScrambled());
    QFile f(qd.DataFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    bool ok = false;
    const QString text = TQDdata::UnscrambleText(QString::fromLatin1(bytes), ok);
    ASSERT_TRUE(ok);
    QStringList lines;
    QString comm;
    qd.BuildFileData(lines, comm);
    EXPECT_EQ(text, lines.join(QStringLiteral("\r\n")) + "\r\n");

    // A folder that does not exist makes the save fail.
    qd.SetDataFile(dir.filePath(QStringLiteral("no/such/dir/s.qd")));
    EXPECT_FALSE(qd.SaveDataToScrambled());
}

} // namespace
