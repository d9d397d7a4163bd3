// The hand-over file of a part: the points as the XYZ grid shows them, the unit, the diameter and
// the cut length with every digit and the part name, in a point and in a comma locale; a file
// that cannot be written; and the viewer's command line.
#include "partfilehelpers.h"
#include "pivora/part/handover.h"

#include <QDir>

namespace {

TEST(HandOver, ViewerArgumentsNameTheRightEdgeAndTheTop)
{
    EXPECT_EQ(pivora::ViewerArguments(QRect(100, 50, 800, 600)), QStringList({"alignment=1", "x=900", "y=50"}));
    EXPECT_EQ(pivora::ViewerArguments(QRect(-1500, -20, 1024, 700)), QStringList({"alignment=1", "x=-476", "y=-20"}));
}

class HandOverFile : public testsupport::TPartFileFixture, public ::testing::WithParamInterface<QLocale> {
protected:
    void SetUp() override
    {
        TPartFileFixture::SetUp();
        Part.SetBendCount(1);
        Type(1, 1, "100");
        Type(3, 1, "90");
        Type(4, 1, "50");
        Type(1, 2, "100");
        // What the diameter and cut length edits hand on: a double.
        Part.SetOutsideDiameter(25.4);
        Part.SetCutLength(1000);
        Part.SetGeneralText(pivora::TGeneralText::PartName, "P-1");
    }
    QByteArray Written()
    {
        EXPECT_TRUE(pivora::WriteHandOverFile(Part, TempPath("lumetra.dat")));
        return testsupport::ReadBytes(TempPath("lumetra.dat"));
    }

    testsupport::TScopedDefaultLocale Locale{GetParam()};
};

TEST_P(HandOverFile, HoldsThePointsAsShown)
{
    ASSERT_EQ(Part.XYZRowCount(), 4);
    EXPECT_EQ(Written(), QByteArray("\r\n"
                                    "$pnum P-1\r\n"
                                    "\r\n"
                                    "$unit M\r\n"
                                    "\r\n"
                                    "$mxyz 3\r\n"
                                    "0.00000000 0.00000000 0.00000000 0.00000000\r\n"
                                    "150.00000000 0.00000000 0.00000000 50.00000000\r\n"
                                    "150.00000000 150.00000000 0.00000000 0.00000000\r\n"
                                    "\r\n"
                                    "$clra 0\r\n"
                                    "0.00000000 0 0 0\r\n"
                                    "\r\n"
                                    "$pvar 2\r\n"
                                    "TBDI 25.40000000\r\n"
                                    "TUBL 1000.00000000\r\n"
                                    "\r\n"
                                    "\r\n"));
}

TEST_P(HandOverFile, AFileThatCannotBeWrittenIsReported)
{
    QDir().mkpath(TempPath("lumetra.dat")); // a folder where the file should go
    EXPECT_FALSE(pivora::WriteHandOverFile(Part, TempPath("lumetra.dat")));
    QDir(TempPath("lumetra.dat")).removeRecursively();
    EXPECT_TRUE(Written().startsWith("\r\n$pnum P-1\r\n"));
}

TEST_P(HandOverFile, DiameterAndCutLengthGoOverWithEveryDigit)
{
    pivora::TPartProperties properties = Part.Properties();
    properties.MMDecimals = 4;
    properties.InchDecimals = 2;
    Part.SetProperties(properties);
    Part.SetOutsideDiameter(33.3333);
    Part.SetCutLength(1000.1234);
    Part.SetInchUnits(true);
    Part.SetInchUnits(false);
    const QByteArray handOver = Written();
    EXPECT_TRUE(handOver.contains("TBDI 33.33330000\r\n")) << handOver.constData();
    EXPECT_TRUE(handOver.contains("TUBL 1000.12340000\r\n")) << handOver.constData();
}

INSTANTIATE_TEST_SUITE_P(Locales, HandOverFile, ::testing::Values(QLocale::c(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

} // namespace
