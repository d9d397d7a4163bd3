/*
 * Tests the QD data model: named variable lists, typed setters and getters that store formatted
 * text in those lists, clamped counts and per-row arrays, Clear, the variable list's out-of-range
 * behaviour, and the qd text-to-number helpers. Names and Var read a list's variable names in
 * order and one variable's text, so a test can check both what was stored and where. Float tests
 * run under a comma locale as well, to show that stored text always uses a point.
 */
#include "pivora/formats/qddata.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace pivora;

namespace {

// Names in list order; the order matters because new variables are appended.
QStringList Names(const TqzvQDvarList &list)
{
    QStringList names;
    for (int i = 0; i < list.ObjectCount(); ++i)
        names << list.Objects(i)->Name();
    return names;
}

QString Var(const TqzvQDvarList &list, const char *name)
{
    return TQDdata::GetVariableFromVARlist(list, QString::fromLatin1(name));
}

TEST(QDModel, FreshModelIsEmptyInMillimetres)
{
    TQDdata qd;
    EXPECT_EQ(qd.Units(), "M");
    EXPECT_EQ(qd.Bends(), 0);
    EXPECT_EQ(qd.Points(), 0);
    EXPECT_EQ(qd.PVarList().ObjectCount() + qd.MVarList().ObjectCount() + qd.IVarList().ObjectCount(), 0);
    EXPECT_TRUE(qd.EVarList().isEmpty() && qd.AMK4varList().isEmpty());
    EXPECT_FALSE(qd.IncludeQZVsection() || qd.IncludeXYZErrorSection() || qd.TubeLoadPositionInProcessSection());
    // The start and end characters default to the characters with codes 2 and 3.
    EXPECT_EQ(qd.QDstxChar(), QString(QChar(2)));
    EXPECT_EQ(qd.QDetxChar(), QString(QChar(3)));
}

TEST(QDModel, FloatVariablesStoreEightDecimalsWithPointInEveryLocale)
{
    for (const QLocale &locale : {testsupport::CLocale(), testsupport::GermanLocale()}) {
        testsupport::TScopedDefaultLocale guard(locale);
        TQDdata qd;
        // Floats are stored as text with eight decimals and a point. A zero or negative tube
        // length removes TUBL instead of storing it.
        qd.SetTubeLength(12.5L);
        EXPECT_EQ(Var(qd.PVarList(), "TUBL"), "12.50000000");
        EXPECT_EQ(qd.TubeLength(), 12.5L);
        qd.SetTubeLength(0);
        EXPECT_EQ(qd.PVarList().FindListIndexByName(u"TUBL"), -1);
        qd.SetTubeLength(-3);
        EXPECT_EQ(qd.PVarList().FindListIndexByName(u"TUBL"), -1);

        // The end offset keeps a negative value, while a negative wall removes the TBWT that the
        // previous call stored.
        qd.SetEndAOffset(-2);
        EXPECT_EQ(Var(qd.PVarList(), "AEOF"), "-2.00000000");
        qd.SetWall(5);
        qd.SetWall(-2);
        EXPECT_EQ(qd.PVarList().FindListIndexByName(u"TBWT"), -1);
    }
}

TEST(QDModel, NewVariablesAppendAndKeepTheirPlace)
{
    TQDdata qd;
    qd.SetDiameter(25);
    qd.SetTubeLength(100);
    // Setting the diameter again updates it in place, so TBDI stays first. Lookup ignores case and
    // surrounding blanks, so "  tubl " finds index 1.
    qd.SetDiameter(30);
    EXPECT_EQ(Names(qd.PVarList()), QStringList({"TBDI", "TUBL"}));
    EXPECT_EQ(qd.Diameter(), 30);
    EXPECT_EQ(qd.PVarList().FindListIndexByName(u"  tubl "), 1);
}

TEST(QDModel, SwitchesSquareAndIdentifiers)
{
    TQDdata qd;
    // Switches clamp to 0 or 1: 5 is stored as "1" and -4 as "0".
    qd.SetMirrorSwitch(5);
    EXPECT_EQ(Var(qd.PVarList(), "MIRO"), "1");
    qd.SetMirrorSwitch(-4);
    EXPECT_EQ(Var(qd.PVarList(), "MIRO"), "0");
    EXPECT_EQ(qd.MirrorSwitch(), 0);
    qd.SetGenderSwitch(1);
    EXPECT_EQ(qd.GenderSwitch(), 1);

    EXPECT_FALSE(qd.Square());
    qd.SetSquare(true);
    EXPECT_EQ(Var(qd.PVarList(), "TBSQ"), "1");
    EXPECT_TRUE(qd.Square());
    qd.SetSquare(false);
    EXPECT_EQ(qd.PVarList().FindListIndexByName(u"TBSQ"), -1);

    // An empty date-time identifier is still stored, as the third variable after the two switches
    // now that TBSQ is gone.
    qd.SetDateTimeIdentifier(QString());
    EXPECT_EQ(qd.PVarList().FindListIndexByName(u"DTIM"), 2);
    qd.SetGUIDidentifier(QStringLiteral("{abc}"));
    EXPECT_EQ(qd.GUIDidentifier(), "{abc}");
}

TEST(QDModel, IndexedVariablesClampTheIndexAndBuildLongNames)
{
    TQDdata qd;
    // Indices below 1 use index 1: index 0 writes CLL1 = 3, index 1 then overwrites it with 4, and
    // index -5 reads CLL1 too. A clamp length of -1 is kept, but a clearance angle of -1 creates
    // no CAN2.
    qd.SetClampLength(0, 3);
    qd.SetClampLength(1, 4);
    EXPECT_EQ(Names(qd.MVarList()), QStringList({"CLL1"}));
    EXPECT_EQ(qd.GetClampLength(-5), 4);
    qd.SetClampLength(1, -1);
    EXPECT_EQ(qd.GetClampLength(1), -1);
    qd.SetClearanceAngle(2, -1);
    EXPECT_EQ(qd.MVarList().FindListIndexByName(u"CAN2"), -1);
    // Longer names are built by appending the number: index 10 gives CLL10, and extended setup
    // index 90 gives SM100, just as index 1 maps to SM11, the fixed springback 2 variable.
    qd.SetClampLength(10, 7);
    qd.SetExtendedSetupVal(90, 1.5L);
    EXPECT_NE(qd.MVarList().FindListIndexByName(u"CLL10"), -1);
    EXPECT_EQ(qd.GetExtendedSetupVal(90), 1.5L);
    EXPECT_NE(qd.MVarList().FindListIndexByName(u"SM100"), -1);

    qd.SetExtendedSetupVal(1, 2.5L);
    EXPECT_EQ(qd.FixedSpringback2(), 2.5L);
    // The extended setup setter keeps -1, but SetFixedSpringback2 with -1 removes SM11.
    qd.SetExtendedSetupVal(1, -1);
    EXPECT_EQ(qd.FixedSpringback2(), -1);
    qd.SetFixedSpringback2(-1);
    EXPECT_EQ(qd.MVarList().FindListIndexByName(u"SM11"), -1);
}

TEST(QDModel, LoadPositionFollowsItsSwitchAndToleranceVariablesLiveInTheIList)
{
    TQDdata qd;
    // With the switch off, the load position goes to MVarList as TLDP. After the switch is turned
    // on, the getter no longer sees that value and reads 0, and new values go to PVarList.
    qd.SetLoadPosition(12);
    EXPECT_NE(qd.MVarList().FindListIndexByName(u"TLDP"), -1);
    qd.SetTubeLoadPositionInProcessSection(true);
    EXPECT_EQ(qd.LoadPosition(), 0);
    qd.SetLoadPosition(3);
    EXPECT_NE(qd.PVarList().FindListIndexByName(u"TLDP"), -1);

    // The tolerances keep negative values and are appended to IVarList in call order.
    qd.SetQualificationEnvelopeTolerance(-0.5L);
    qd.SetBAngleQualificationTolerance(1.25L);
    EXPECT_EQ(qd.QualificationEnvelopeTolerance(), -0.5L);
    EXPECT_EQ(qd.BAngleQualificationTolerance(), 1.25L);
    EXPECT_EQ(Names(qd.IVarList()), QStringList({"QETL", "BAQT"}));
}

TEST(QDModel, SettersClampUnitsCountsAndRows)
{
    TQDdata qd;
    // Units are reduced to one upper-case letter after trimming; anything other than E becomes M,
    // including "mm" and the empty string.
    const std::pair<const char *, const char *> units[] = {{"e", "E"}, {"mm", "M"}, {" E ", "E"}, {"", "M"}};
    for (const auto &[in, out] : units) {
        qd.SetUnits(QString::fromLatin1(in));
        EXPECT_EQ(qd.Units(), out) << in;
    }
    // Bends and adjustments clamp to 0 through 1000 and points to at most 1002, while the master
    // bend count keeps -1.
    qd.SetBends(1500);
    EXPECT_EQ(qd.Bends(), 1000);
    qd.SetBends(-1);
    EXPECT_EQ(qd.Bends(), 0);
    qd.SetBendsMaster(-1);
    EXPECT_EQ(qd.BendsMaster(), -1);
    qd.SetBendsAdjustments(5000);
    EXPECT_EQ(qd.BendsAdjustments(), 1000);
    qd.SetPoints(2000);
    EXPECT_EQ(qd.Points(), 1002);

    // A row index that is too high clamps, with 1006 landing on 1001 for lengths and 5000 on 1002
    // for X. Length index 0 and X index -1 throw std::out_of_range instead.
    qd.SetLength(1001 + 5, 7);
    EXPECT_EQ(qd.GetLength(1001), 7);
    EXPECT_THROW(qd.SetLength(0, 1), std::out_of_range);
    EXPECT_THROW(qd.GetX(-1), std::out_of_range);
    qd.SetX(5000, 3);
    EXPECT_EQ(qd.GetX(1002), 3);
    // Negative radius, XYZ radius, velocity and function values are expected back as 0.
    qd.SetRadius(1, -4);
    qd.SetXYZrad(1, -4);
    qd.SetVelL(1, -4);
    qd.SetFunA(1, -4);
    EXPECT_EQ(qd.GetRadius(1) + qd.GetXYZrad(1) + qd.GetVelL(1) + qd.GetFunA(1), 0);
}

TEST(QDModel, ClearKeepsFileSwitchesAndMasterCounts)
{
    // Clear keeps the data file, the section switch and the master bend count, and resets bends,
    // points, variables, row values and the E list.
    TQDdata qd;
    qd.SetDataFile(QStringLiteral("/tmp/x.dat"));
    qd.SetIncludeQZVsection(true);
    qd.SetBendsMaster(3);
    qd.SetBends(4);
    qd.SetPoints(5);
    qd.SetLength(2, 9);
    qd.SetDiameter(3);
    qd.EVarList() << QStringLiteral("E1");
    qd.Clear();
    EXPECT_EQ(qd.DataFile(), "/tmp/x.dat");
    EXPECT_TRUE(qd.IncludeQZVsection());
    EXPECT_EQ(qd.BendsMaster(), 3);
    EXPECT_EQ(qd.Bends() + qd.Points() + qd.PVarList().ObjectCount(), 0);
    EXPECT_EQ(qd.GetLength(2), 0);
    EXPECT_TRUE(qd.EVarList().isEmpty());
}

TEST(QDVarList, OutOfRangeAccessUsesTheDefaultVariable)
{
    // Add returns the new index. Objects with an index past the end returns a spare default object
    // rather than growing the list; SingleObject returns that same object, which is why its new
    // name shows there.
    TqzvQDvarList list;
    EXPECT_EQ(list.FindListIndexByName(u"X"), -1);
    list.Objects(list.Add())->SetName(QStringLiteral("ABCD"));
    list.Objects(0)->SetValue(QStringLiteral("1"));
    list.Add();
    // Formatted as name, a space, then value; an index past the end gives an empty string.
    EXPECT_EQ(list.GetFormatted(0), "ABCD 1");
    EXPECT_EQ(list.GetFormatted(5), QString());
    list.Objects(7)->SetName(QStringLiteral("spare"));
    EXPECT_EQ(list.SingleObject()->Name(), "spare");
    // Deleting past the end is ignored, and RemoveEmptyRecords then drops the unnamed second
    // entry.
    list.Delete(9);
    EXPECT_EQ(list.ObjectCount(), 2);
    list.RemoveEmptyRecords();
    EXPECT_EQ(list.ObjectCount(), 1);
}

TEST(QDValueRoutines, IntegerAndFloatReaders)
{
    struct IntCase {
        const char *text;
        bool ok;
        int value;
    };
    // Leading blanks are accepted. Trailing junk fails but still delivers the leading number, 12.
    // Empty text succeeds as 0. Overflow fails and delivers 2147483647. v starts at -1 so every
    // case shows what was written.
    const IntCase ints[] = {{"42", true, 42}, {"  -7", true, -7}, {"12a", false, 12}, {"", true, 0},
                            {"abc", false, 0}, {"99999999999", false, 2147483647}};
    for (const IntCase &c : ints) {
        int v = -1;
        EXPECT_EQ(qd::TryTextToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_TRUE(qd::TextToBool(u"3"));
    EXPECT_FALSE(qd::TextToBool(u"x"));

    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    long double f = 9;
    // In the comma locale both separators are accepted and blanks are trimmed, and empty text
    // reads as 0. "nan" is rejected and leaves f at 9.
    EXPECT_TRUE(qd::TryTextToFloat(u" 2,5 ", f));
    EXPECT_EQ(f, 2.5L);
    EXPECT_TRUE(qd::TryTextToFloat(u"2.5", f));
    EXPECT_EQ(f, 2.5L);
    EXPECT_TRUE(qd::TryTextToFloat(u"", f));
    EXPECT_EQ(f, 0);
    f = 9;
    EXPECT_FALSE(qd::TryTextToFloat(u"nan", f));
    EXPECT_EQ(f, 9);
    // StrToFloatAnySeparator returns 0 for unreadable text, and FormatQDFloat uses eight decimals
    // and a point regardless of locale.
    EXPECT_EQ(qd::StrToFloatAnySeparator(u"1,25"), 1.25L);
    EXPECT_EQ(qd::StrToFloatAnySeparator(u"x"), 0);
    EXPECT_EQ(qd::FormatQDFloat(-0.5L), "-0.50000000");
}

} // namespace
