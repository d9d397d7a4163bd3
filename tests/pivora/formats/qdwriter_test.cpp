/*
 * Pins down the bytes the writer produces: an empty model and a small hand-over model compared
 * byte for byte under the C and German locales, the shape of every optional section, line breaks
 * inside values, the XOR check character that closes the communication frame, and failed or
 * encoded file writes. Files end their lines with CR LF, while the communication string uses LF
 * between an STX and an ETX, followed by the check character.
 */
#include "pivora/formats/qddata.h"
#include "support/locale_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pivora;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Even an empty model writes a part number, unit M and a $clra 0 section with its single length
// row.
const QByteArray kEmptyFile = "\r\n$pnum \r\n\r\n$unit M\r\n\r\n$clra 0\r\n0.00000000 0 0 0\r\n\r\n\r\n";

// What the hand-over to the viewer writes: part name, unit, three points with the inner radius,
// diameter and cut length.
const QByteArray kHandOverFile = "\r\n$pnum P-1\r\n\r\n$unit M\r\n\r\n$mxyz 3\r\n"
                                 "0.00000000 0.00000000 0.00000000 0.00000000\r\n"
                                 "100.50000000 -20.25000000 0.00000000 12.34567891\r\n"
                                 "100.50000000 179.75000000 33.00000000 0.00000000\r\n"
                                 "\r\n$clra 0\r\n0.00000000 0 0 0\r\n\r\n"
                                 "$pvar 2\r\nTBDI 25.40000000\r\nTUBL 1000.00000000\r\n\r\n\r\n";

// Only point 2 gets a radius, the units are given in lower case and written as M, and values come
// out with eight decimals.
void FillHandOver(TQDdata &qd)
{
    qd.SetUnits(QStringLiteral("m"));
    qd.SetPoints(3);
    const long double p[3][4] = {{0, 0, 0, 7}, {100.5L, -20.25L, 0, 12.34567891L}, {100.5L, 179.75L, 33, 0}};
    for (int j = 1; j <= 3; ++j) {
        qd.SetX(j, p[j - 1][0]);
        qd.SetY(j, p[j - 1][1]);
        qd.SetZ(j, p[j - 1][2]);
        qd.SetXYZrad(j, j == 1 || j == 3 ? 0 : p[j - 1][3]);
    }
    qd.SetDiameter(25.4L);
    qd.SetTubeLength(1000);
    qd.SetPartNumber(QStringLiteral("P-1"));
}

class QDWriter : public ::testing::TestWithParam<QLocale> {
protected:
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_P(QDWriter, EmptyModelBytesAndCommunicationString)
{
    testsupport::TScopedDefaultLocale guard(GetParam());
    TQDdata qd;
    qd.SetDataFile(Path("empty.qd"));
    ASSERT_TRUE(qd.SaveDataToQDFile());
    EXPECT_EQ(ReadAll(qd.DataFile()), kEmptyFile);

    const QString framed = QStringLiteral("\n$pnum \n\n$unit M\n\n$clra 0\n0.00000000 0 0 0\n\n");
    // The communication string is STX, the file lines joined with LF, ETX, the XOR of the framed
    // text (107 here) and a final LF.
    EXPECT_EQ(qd.GetFileDataInString(), QChar(2) + framed + QChar(3) + QChar(107) + u'\n');
    EXPECT_EQ(TQDdata::XorCheckChar(framed), 107);
}

TEST_P(QDWriter, HandOverModelBytes)
{
    testsupport::TScopedDefaultLocale guard(GetParam());
    TQDdata qd;
    FillHandOver(qd);
    qd.SetDataFile(Path("lumetra.dat"));
    ASSERT_TRUE(qd.SaveDataToQDFile());
    EXPECT_EQ(ReadAll(qd.DataFile()), kHandOverFile);

    // Without diameter, length and points the $pvar and $mxyz sections are left out.
    TQDdata bare;
    bare.SetPartNumber(QStringLiteral("P-1"));
    QStringList lines;
    QString comm;
    EXPECT_TRUE(bare.BuildFileData(lines, comm));
    EXPECT_FALSE(lines.join(u'|').contains(u"$pvar"));
    EXPECT_FALSE(lines.join(u'|').contains(u"$mxyz"));
}

INSTANTIATE_TEST_SUITE_P(Locales, QDWriter, ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()));

TEST(QDWriterSections, OptionalSectionsAndRowShapes)
{
    TQDdata qd;
    // A blank first comment writes no $spin line, while the second comment keeps its spaces after
    // $spi2.
    qd.SetComment1(QStringLiteral("   "));
    qd.SetComment2(QStringLiteral(" second "));
    qd.SetPoints(1);
    qd.SetXerror(1, 0.5L);
    qd.SetIncludeXYZErrorSection(true);
    qd.SetBendsMaster(2);
    qd.SetBendsAdjustments(2);
    qd.SetLengthAdjustment(1, 1.5L);
    qd.SetBends(1);
    qd.SetVelL(1, 3);
    qd.SetStopR(1, true);
    qd.SetFunA(1, 9);
    qd.SetRadius(1, 50);
    qd.IVarList().Objects(qd.IVarList().Add())->SetName(QStringLiteral("ABCD"));
    qd.EVarList() << QStringLiteral("E line");
    qd.AMK4varList() << QStringLiteral("mk4 line");
    qd.SetIncludeQZVsection(true);
    qd.SetTheoreticalArclen(1, 10);

    QStringList lines;
    QString comm;
    qd.BuildFileData(lines, comm);
    // Master rows hold four eight-decimal values each plus a closing value, adjustments are
    // written as given under $alra and negated under $elra (1.5 gives -1.5), a bend row mixes
    // eight-decimal values with plain integers for velocity, stop and function, and $evar and
    // $amk4 carry no count and no blank line after.
    const QStringList expected = {
        "", "$pnum ", "", "$spi2  second ", "", "$unit M", "",
        "$mxyz 1", "0.00000000 0.00000000 0.00000000 0.00000000", "",
        "$exyz 1", "0.50000000 0.00000000 0.00000000", "",
        "$mlra 2", "0.00000000 0.00000000 0.00000000 0.00000000", "0.00000000 0.00000000 0.00000000 0.00000000",
        "0.00000000", "",
        "$alra 2", "1.50000000 0.00000000 0.00000000", "0.00000000 0.00000000 0.00000000", "0.00000000", "",
        "$elra 2", "-1.50000000 0.00000000 0.00000000", "0.00000000 0.00000000 0.00000000", "0.00000000", "",
        "$clra 1", "0.00000000 3 0 0 0.00000000 0 1 0 0.00000000 0 0 9 50.00000000", "0.00000000 0 0 0", "",
        "$ivar 1", "ABCD ", "",
        "$evar", "E line",
        "$amk4", "mk4 line",
        "$qzv1 1", "10.00000000 0.00000000 0.00000000", "",
    };
    EXPECT_EQ(lines, expected);
    // The arc lengths and the closing line lie after the check character.
    EXPECT_TRUE(comm.endsWith(QChar(3) + QString(QChar(TQDdata::XorCheckChar(comm.mid(1, comm.indexOf(QChar(3)) - 1)))) +
                              "$qzv1 1\n10.00000000 0.00000000 0.00000000\n\n"));
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(comm));

    TQDdata none;
    none.SetIncludeQZVsection(true);
    none.BuildFileData(lines, comm);
    // With no bends the arc length section is only "$qzv1 0" and a blank line.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"$qzv1 0", ""}));
}

TEST(QDWriterSections, LineBreaksInValuesBecomeBlanks)
{
    TQDdata qd;
    // Each CR and each LF becomes a blank, so "A\r\n$clra 5" turns into "A  $clra 5" with two
    // blanks and cannot start a section of its own.
    qd.SetPartNumber(QStringLiteral("A\r\n$clra 5"));
    qd.SetComment1(QStringLiteral("one\rtwo"));
    qd.SetDateTimeIdentifier(QStringLiteral("x\ny"));
    QStringList lines;
    QString comm;
    qd.BuildFileData(lines, comm);
    EXPECT_EQ(lines[1], "$pnum A  $clra 5");
    EXPECT_EQ(lines[3], "$spin one two");
    EXPECT_TRUE(lines.contains("DTIM x y"));
    EXPECT_FALSE(comm.contains(u'\r'));
    // The communication string has one LF per file line and no CR.
    EXPECT_EQ(comm.count(u'\n'), lines.size());
}

TEST(QDWriterCheck, XorAndFrameCheck)
{
    // 'a' ^ 'b' ^ 'c' = 97 ^ 98 ^ 99 = 96, and an empty text gives 0.
    EXPECT_EQ(TQDdata::XorCheckChar(u"abc"), 96);
    EXPECT_EQ(TQDdata::XorCheckChar(u""), 0);
    // Above U+00FF the check runs over the Windows-1252 bytes: the euro sign is 0x80.
    EXPECT_EQ(TQDdata::XorCheckChar(QString(QChar(0x20AC)) + "a"), 0x80 ^ 'a');
    // A character with no Windows-1252 byte counts as '?'.
    EXPECT_EQ(TQDdata::XorCheckChar(QString(QChar(0x4E2D))), '?');

    TQDdata qd;
    qd.SetPartNumber(QString(QChar(0x20AC)) + QChar(0x4E2D) + QChar(0xE9));
    const QString comm = qd.GetFileDataInString();
    // The check character of a part number mixing such characters is still below 256 and verifies.
    EXPECT_LT(comm[comm.indexOf(QChar(3)) + 1].unicode(), 256);
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(comm));

    const QString stx(QChar(2)), etx(QChar(3));
    // The check needs STX, ETX and a character right after ETX equal to the XOR of the text
    // between them; text after it is ignored, while a missing check, missing STX, changed text or
    // empty string fail.
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(stx + "abc" + etx + QChar(96) + "trailing text"));
    EXPECT_FALSE(TQDdata::CheckTheSumXOR(stx + "abc" + etx));
    EXPECT_FALSE(TQDdata::CheckTheSumXOR("abc" + etx + QChar(96)));
    EXPECT_FALSE(TQDdata::CheckTheSumXOR(stx + "abd" + etx + QChar(96)));
    EXPECT_FALSE(TQDdata::CheckTheSumXOR(QString()));
    // The frame starts at the last STX before ETX: "abc" gives 96, while counting from the first
    // STX would also take in "zz" and STX.
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(stx + "zz" + stx + "abc" + etx + QChar(96)));

    // A check value of 3 (ETX) or 2 (STX) is still found right after the frame.
    TQDdata h;
    h.SetPartNumber(QStringLiteral("h"));
    const QString hComm = h.GetFileDataInString();
    ASSERT_EQ(hComm[hComm.indexOf(QChar(3)) + 1].unicode(), 3);
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(hComm));
    // 'a' ^ 'c' = 97 ^ 99 = 2, so the check character is STX itself and still verifies.
    EXPECT_TRUE(TQDdata::CheckTheSumXOR(stx + "a" + QChar(0x63) + etx + QChar(2)));
}

TEST(QDWriterFile, FailedWriteReturnsFalseAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    TQDdata qd;
    qd.SetDataFile(dir.filePath(QStringLiteral("missing/folder/x.qd")));
    // A missing folder or an empty path makes the save return false.
    EXPECT_FALSE(qd.SaveDataToQDFile());
    qd.SetDataFile(QString());
    EXPECT_FALSE(qd.SaveDataToQDFile());

    // A target that cannot be replaced (a folder) is left as it was.
    const QString target = dir.filePath(QStringLiteral("busy"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy")));
    qd.SetDataFile(target);
    EXPECT_FALSE(qd.SaveDataToQDFile());
    EXPECT_TRUE(QFileInfo(target).isDir());

    // Characters outside Windows-1252 are written as "?", those inside as their byte.
    qd.SetDataFile(dir.filePath(QStringLiteral("cp.qd")));
    qd.SetPartNumber(QString(QChar(0x20AC)) + QChar(0x4E2D) + QChar(0xE9));
    ASSERT_TRUE(qd.SaveDataToQDFile());
    EXPECT_TRUE(ReadAll(qd.DataFile()).contains("$pnum \x80?\xE9\r\n"));
}

} // namespace
