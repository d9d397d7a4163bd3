/*
 * These tests cover how the settings layer turns a TSettingsState into INI text and back.
 * SaveSettings writes fixed sections and keys, and LoadSettings reads them while clamping each
 * value into its allowed range. SaveSettingsFile and LoadSettingsFile do the same through a file
 * on disk. The helpers build rows and compare the states field by field, so a failed round trip
 * names the field that changed. Locale guards run the number tests under the C and German locales.
 * Separate tests cover fitting the window to the screen and moving rows between a vector and a
 * TLRAList.
 */
#include "pivora/formats/settings.h"

#include "support/locale_guard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace pivora;

namespace pivora {
// A font in test messages as its entries (found by gtest beside the type).
void PrintTo(const TFontSettings &f, std::ostream *os)
{
    *os << f.Name.toStdString() << " " << f.Size << "pt charset " << f.CharSet << " colour " << f.Color << " style "
        << f.Style;
}
} // namespace pivora

namespace {

// This is the screen passed to every load. In the KeepWindowOnScreen checks, a position of 2000,
// 1081 is reset to 0, 0, while exactly 1920, 1080 is kept.
const TScreenSize kScreen{1920, 1080, 1920, 1040};

// The four values go into the row in the order L, R, A, CLR, the same order the saved keys use for
// length, rotation, angle and radius.
TLRA Row(long double l, long double r, long double a, long double clr)
{
    TLRA row;
    row.SetL(l);
    row.SetR(r);
    row.SetA(a);
    row.SetCLR(clr);
    return row;
}

// The size is asserted first so the loop never indexes past the shorter vector. Each failure
// message carries the row index.
void ExpectSameRows(const std::vector<TLRA> &a, const std::vector<TLRA> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].L(), b[i].L()) << i;
        EXPECT_EQ(a[i].R(), b[i].R()) << i;
        EXPECT_EQ(a[i].A(), b[i].A()) << i;
        EXPECT_EQ(a[i].CLR(), b[i].CLR()) << i;
    }
}

// Fields are compared one by one rather than as a whole, so a failure names the field. SkinName is
// not among the compared fields, and CalcSetup is compared through its five getters.
void ExpectSameState(const TSettingsState &a, const TSettingsState &b)
{
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.WindowState, b.WindowState);
    EXPECT_EQ(a.ExpandedPanelGeneral, b.ExpandedPanelGeneral);
    EXPECT_EQ(a.WidthPanelGeneral, b.WidthPanelGeneral);
    EXPECT_EQ(a.ExpandedPanelXYZ, b.ExpandedPanelXYZ);
    EXPECT_EQ(a.WidthPanelXYZ, b.WidthPanelXYZ);
    EXPECT_EQ(a.OD, b.OD);
    EXPECT_EQ(a.TotalLength, b.TotalLength);
    EXPECT_EQ(a.PartName, b.PartName);
    EXPECT_EQ(a.CustomerName, b.CustomerName);
    EXPECT_EQ(a.RevisionDate, b.RevisionDate);
    EXPECT_EQ(a.RevisionNote, b.RevisionNote);
    EXPECT_EQ(a.BenderType, b.BenderType);
    EXPECT_EQ(a.Notes, b.Notes);
    EXPECT_EQ(a.Locked, b.Locked);
    ExpectSameRows(a.Rows, b.Rows);
    EXPECT_EQ(a.CurrentName, b.CurrentName);
    EXPECT_EQ(a.InchUnits, b.InchUnits);
    EXPECT_EQ(a.CalcSetup.CalcSetup1(), b.CalcSetup.CalcSetup1());
    EXPECT_EQ(a.CalcSetup.CalcSetup2(), b.CalcSetup.CalcSetup2());
    EXPECT_EQ(a.CalcSetup.CalcSetup3(), b.CalcSetup.CalcSetup3());
    EXPECT_EQ(a.CalcSetup.CalcSetup4(), b.CalcSetup.CalcSetup4());
    EXPECT_EQ(a.CalcSetup.CalcSetup5(), b.CalcSetup.CalcSetup5());
    EXPECT_EQ(a.DecimalPlacesAngles, b.DecimalPlacesAngles);
    EXPECT_EQ(a.DecimalPlacesMillimeters, b.DecimalPlacesMillimeters);
    EXPECT_EQ(a.DecimalPlacesInches, b.DecimalPlacesInches);
    EXPECT_EQ(a.CellAutosize, b.CellAutosize);
    EXPECT_EQ(a.LengthHeader, b.LengthHeader);
    EXPECT_EQ(a.RotationHeader, b.RotationHeader);
    EXPECT_EQ(a.BendHeader, b.BendHeader);
    EXPECT_EQ(a.RadiusHeader, b.RadiusHeader);
    EXPECT_EQ(a.SplitAtAngle, b.SplitAtAngle);
    EXPECT_EQ(a.LRAGridFont, b.LRAGridFont);
    EXPECT_EQ(a.XYZGridFont, b.XYZGridFont);
    EXPECT_EQ(a.GeneralSetupFont, b.GeneralSetupFont);
}

TSettingsState SmallState()
{
    TSettingsState state;
    state.Width = 1720;
    state.Height = 880;
    state.OD = QStringLiteral("25.4");
    state.PartName = QStringLiteral("P");
    state.Notes = QStringList({"n1", "n2"});
    state.Rows = {Row(100, 0, 90, 50), Row(150, 0, 0, 0)};
    state.CurrentName = QStringLiteral("/parts/a.qvk");
    state.CalcSetup.SetCalcSetup1(TCalcType1::ctAbsolute);
    state.CalcSetup.SetCalcSetup5(TCalcType5::ctRotationCW);
    state.SkinName = QStringLiteral("Office");
    state.LRAGridFont = {QStringLiteral("Tahoma"), 1, 0, 8, 0};
    state.XYZGridFont = {QStringLiteral("Courier New"), 0, 255, 10, 1};
    state.GeneralSetupFont = {QStringLiteral("Arial"), 238, -16777208, 9, 6};
    return state;
}

TEST(Settings, WritesTheKeysInTheirOrderAndNames)
{
    // The C locale is the default for the length of this test.
    testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    platform::TIniFile ini;
    SaveSettings(ini, SmallState());
    // Lines end in CRLF and a blank line separates the sections, with none after the last one.
    // Fields left at their defaults are still written, for example Left=100, Width Panel
    // General=192, Decimal Places Inches=3 and Split At Angle=178. Notes are written as a count
    // followed by keys numbered from 1. Each row gets four padded keys. The CalcSetup switches are
    // written as their positions, so ctAbsolute and ctRotationCW both give 1.
    EXPECT_EQ(ini.Text(), "[Main Window]\r\nLeft=100\r\nTop=50\r\nWidth=1720\r\nHeight=880\r\nWindow State=0\r\n"
                          "Expanded Panel General=1\r\nWidth Panel General=192\r\nExpanded Panel XYZ=1\r\n"
                          "Width Panel XYZ=400\r\n\r\n"
                          "[Setup Data]\r\nOD=25.4\r\nTotal Length=0\r\nPart Name=P\r\nCustomer Name=\r\n"
                          "Revision Date=\r\nRevision Note=\r\nBender Type=\r\nOther Notes Rows=2\r\n"
                          "Other Notes 1=n1\r\nOther Notes 2=n2\r\n\r\n"
                          "[Bender Data]\r\nLocked=0\r\nRows=2\r\n"
                          "Length   Col, Row 1=100\r\nRotation Col, Row 1=0\r\nAngle    Col, Row 1=90\r\n"
                          "Radius   Col, Row 1=50\r\n"
                          "Length   Col, Row 2=150\r\nRotation Col, Row 2=0\r\nAngle    Col, Row 2=0\r\n"
                          "Radius   Col, Row 2=0\r\n\r\n"
                          "[Files]\r\nCurrent Name=/parts/a.qvk\r\n\r\n"
                          "[Data Format]\r\nInch Units=0\r\nDecimal Places Angles=2\r\n"
                          "Decimal Places Millimeters=2\r\nDecimal Places Inches=3\r\n\r\n"
                          "[Bend Calc Setup]\r\nCalc Setup 1=1\r\nCalc Setup 2=0\r\nCalc Setup 3=0\r\n"
                          "Calc Setup 4=0\r\nCalc Setup 5=1\r\n\r\n"
                          "[User Interface]\r\nSkin Name=Office\r\n\r\n"
                          "[LRA Grid]\r\nCell Autosize=1\r\nLength Header=Length\r\nRotation Header=Rotation\r\n"
                          "Bend Header=Bend\r\nRadius Header=Radius\r\n"
                          "Font Name=Tahoma\r\nCharSet=1\r\nColor=0\r\nSize=8\r\nStyle=0\r\n\r\n"
                          "[Calc Setup]\r\nSplit At Angle=178\r\n\r\n"
                          "[XYZ Grid]\r\nFont Name=Courier New\r\nCharSet=0\r\nColor=255\r\nSize=10\r\nStyle=1\r\n\r\n"
                          "[General Setup]\r\nFont Name=Arial\r\nCharSet=238\r\nColor=-16777208\r\nSize=9\r\n"
                          "Style=6\r\n");
}

TEST(Settings, MissingFileGivesTheFirstStartDefaults)
{
    TSettingsState state;
    // Clearing the rows and planting a stale note shows that loading replaces both rather than
    // merging into them.
    state.Rows.clear();
    state.Notes = QStringList({"stale"});
    state.LengthHeader = QStringLiteral("Feed"); // the current names and fonts stay when their keys are missing
    state.XYZGridFont = {QStringLiteral("Consolas"), 0, 5, 11, 2};
    // An empty TIniFile stands for a file that does not exist.
    LoadSettings(platform::TIniFile(), state, kScreen);

    // The first-start size for kScreen is 1720 by 880, which differs from a default-constructed
    // state. Every other field is expected at its default, apart from the header and font kept
    // from before the load.
    TSettingsState expected;
    expected.Width = 1720;
    expected.Height = 880;
    expected.LengthHeader = QStringLiteral("Feed");
    expected.XYZGridFont = state.XYZGridFont;
    ExpectSameState(state, expected);
    // The restored rows are the default state's rows, and there are two of them.
    EXPECT_EQ(state.Rows.size(), 2u);
}

TEST(Settings, SavedStateReadsBackExactlyInEitherLocale)
{
    for (const QLocale &locale : {testsupport::CLocale(), testsupport::GermanLocale()}) {
        testsupport::TScopedDefaultLocale guard(locale);
        // German is the locale that uses a comma as its decimal separator.
        const bool comma = locale == testsupport::GermanLocale();
        TSettingsState state = SmallState();
        state.Left = -5;
        state.Top = 30;
        state.WindowState = 2;
        state.ExpandedPanelXYZ = 0;
        state.WidthPanelXYZ = 321;
        state.OD = comma ? QStringLiteral("25,4") : QStringLiteral("25.4");
        state.TotalLength = comma ? QStringLiteral("1234,5") : QStringLiteral("1234.5");
        state.CustomerName = QStringLiteral("  Müller \"AG\"  ");
        state.RevisionDate = QStringLiteral("'quoted'");
        // An empty note, a bare "=", non-Latin text and a blank-only note must all come back
        // unchanged.
        state.Notes = QStringList({"", "=", "Ωmega; note", "  "});
        state.Locked = true;
        // Values such as 1/3 and 1e-7 are compared with exact equality, so the written text must
        // carry enough digits to rebuild the same long double.
        state.Rows = {Row(1.0L / 3, 0, 45.125L, 2.54L), Row(25.4L / 3, -170, 179.99L, 1e-7L), Row(0.1L, 0, 0, 0)};
        state.InchUnits = true;
        state.CalcSetup.SetCalcSetup3(TCalcType3::ctCompressionBend);
        state.DecimalPlacesAngles = 0;
        state.DecimalPlacesMillimeters = 8;
        state.CellAutosize = false;
        state.BendHeader = QStringLiteral("Winkel");
        state.SplitAtAngle = 170.5;

        // The temporary directory and the file in it are removed when dir goes out of scope at the
        // end of each loop pass.
        QTemporaryDir dir;
        const QString name = dir.filePath("Pivora.cfg");
        ASSERT_TRUE(SaveSettingsFile(name, state));
        TSettingsState back;
        LoadSettingsFile(name, back, kScreen);
        state.SkinName.clear(); // written only
        back.SkinName.clear();
        ExpectSameState(back, state);

        // The raw bytes are read to check the separator and quoting that the round trip alone
        // cannot show.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains("Split At Angle=170.5\r\n"));
        EXPECT_TRUE(bytes.contains("OD=25.4\r\n"));
        EXPECT_TRUE(bytes.contains("Customer Name=\"  M\xC3\xBCller \"AG\"  \"\r\n")); // UTF-8 because of the note
    }
}

TEST(Settings, ValuesAreKeptWithinCapacityAndRange)
{
    platform::TIniFile ini;
    // Lines end in a bare LF here, and the reader accepts them.
    ini.SetText(u"[Main Window]\nLeft=5000\nTop=4000\nWindow State=9\n"
                u"[Setup Data]\nOther Notes Rows=2000000000\nOther Notes 3=third\nOther Notes 1=first\n"
                u"Other Notes 01=not a note key\nOther Notes 2000000001=beyond the count\n"
                u"[Bender Data]\nRows=500\nLength   Col, Row 101=7\nLength   Col, Row 102=8\n"
                u"[Data Format]\nDecimal Places Angles=12\nDecimal Places Inches=-1\n"
                u"[Bend Calc Setup]\nCalc Setup 1=7\nCalc Setup 2=-3\n"
                u"[Calc Setup]\nSplit At Angle=400\n"
                u"[LRA Grid]\nSize=0\nStyle=255\nCharSet=300\n"
                u"[XYZ Grid]\nSize=5000\nStyle=-1\n"
                u"[General Setup]\nSize=abc\n");
    TSettingsState state;
    LoadSettings(ini, state, kScreen);
    // A position of 5000, 4000 lies outside kScreen and is moved to 10, 10. A window state of 9 is
    // out of range and falls back to 0.
    EXPECT_EQ(state.Left, 10);
    EXPECT_EQ(state.Top, 10);
    EXPECT_EQ(state.WindowState, 0);
    // The note count of two billion is not trusted. Only the keys present inside the count are
    // read, in number order: "01" is not read as note 1, and 2000000001 is past the count, so
    // neither is used.
    EXPECT_EQ(state.Notes, QStringList({"first", "third"}));
    // Rows=500 is capped at 101 rows. Row 101 is read (L=7), while row 102 is beyond the cap and
    // ignored.
    ASSERT_EQ(state.Rows.size(), 101u);
    EXPECT_EQ(state.Rows[100].L(), 7);
    // Decimal places are clamped: 12 becomes 8 and -1 becomes 0.
    EXPECT_EQ(state.DecimalPlacesAngles, 8);
    EXPECT_EQ(state.DecimalPlacesInches, 0);
    // Calc Setup 1=7 lands on ctAbsolute, which is written as 1, and -3 lands on the first value,
    // ctFront.
    EXPECT_EQ(state.CalcSetup.CalcSetup1(), TCalcType1::ctAbsolute);
    EXPECT_EQ(state.CalcSetup.CalcSetup2(), TCalcType2::ctFront);
    // A split angle of 400 is clamped down to 179.
    EXPECT_EQ(state.SplitAtAngle, 179.0);
    // A font of a size no screen shows readably is not read at all: the default font stays.
    EXPECT_EQ(state.LRAGridFont, TFontSettings());
    EXPECT_EQ(state.XYZGridFont, TFontSettings());
    // A size that is not a number leaves the default size in place.
    EXPECT_EQ(state.GeneralSetupFont.Size, TFontSettings().Size);
}

TEST(Settings, AFontOfAnUnreadableSizeTakesTheDefaultFontWhole)
{
    const TFontSettings current{QStringLiteral("Tahoma"), 1, 0, 8, 0};
    const struct {
        const char16_t *size;
        int expected; // the size read; 0: the current font is kept whole
    } cases[] = {{u"0", 0}, {u"5", 0}, {u"6", 6}, {u"72", 72}, {u"73", 0}, {u"-12", 0}, {u"2147483647", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.size).toStdString());
        platform::TIniFile ini;
        // Each case writes a full font whose other entries differ from the current font. An
        // accepted size therefore shows all five entries being replaced together.
        ini.SetText(QStringLiteral("[LRA Grid]\nFont Name=Courier New\nCharSet=0\nColor=255\nStyle=1\nSize=") +
                    QString::fromUtf16(c.size) + u'\n');
        TSettingsState state;
        state.LRAGridFont = current;
        LoadSettings(ini, state, kScreen);
        if (c.expected == 0)
            EXPECT_EQ(state.LRAGridFont, current);
        else
            EXPECT_EQ(state.LRAGridFont, (TFontSettings{QStringLiteral("Courier New"), 0, 255, c.expected, 1}));
    }
}

TEST(Settings, SavingKeepsUnknownKeysAndTheWindowComesBackOnScreen)
{
    platform::TIniFile ini;
    // The existing text holds an unknown key inside a known section and a whole unknown section.
    ini.SetText(u"[Main Window]\r\nLeft=1\r\nCustom=kept\r\n[Elsewhere]\r\nx=1\r\n");
    // Saving into an existing INI overwrites the known keys (Left becomes 100) and keeps every
    // other key and section. Main Window stays the first section.
    SaveSettings(ini, SmallState());
    EXPECT_EQ(ini.ReadString(u"Main Window", u"Custom", QString()), "kept");
    EXPECT_EQ(ini.ReadString(u"Elsewhere", u"x", QString()), "1");
    EXPECT_EQ(ini.ReadInteger(u"Main Window", u"Left", 0), 100);
    EXPECT_EQ(ini.ReadSections().first(), "Main Window");

    // Both values lie just past 1920 and 1080, and both are reset to 0. The next case shows that
    // the exact edge values are kept, so the bounds are inclusive.
    int left = 2000, top = 1081;
    KeepWindowOnScreen(left, top, kScreen);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    left = 1920;
    top = 1080;
    KeepWindowOnScreen(left, top, kScreen);
    EXPECT_EQ(left, 1920);
    EXPECT_EQ(top, 1080);
}

// The window rectangle of the settings is kept within the screen's available area, whatever
// numbers the file holds.
TEST(Settings, WindowRectangleIsKeptWithinTheAvailableArea)
{
    // The usable area starts 30 pixels down and is 1010 pixels high, so its bottom edge is at y =
    // 1040.
    const QRect area(0, 30, 1920, 1010); // a panel above
    const QSize minimum(750, 650);
    // The int limits check that the fitting arithmetic does not overflow. At the largest position,
    // a 1000 by 800 window is pushed back to 920, 240, so its right edge meets 1920 and its bottom
    // edge meets 30 + 1010. With no screen (a null QRect), the width is capped at 16777215, the
    // largest widget size in Qt. The height is raised to the 650 minimum, and the left edge is
    // raised from -10 to 0.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char *Name;
        int Left, Top, Width, Height;
        QRect Area;
        QRect Expected;
    } cases[] = {
        {"inside stays", 100, 50, 1000, 800, area, QRect(100, 50, 1000, 800)},
        {"largest int size", 100, 50, kMax, kMax, area, QRect(0, 30, 1920, 1010)},
        {"negative position", -5000, -300, 1000, 800, area, QRect(0, 30, 1000, 800)},
        {"largest int position", kMax, kMax, 1000, 800, area, QRect(920, 240, 1000, 800)},
        {"smallest int position", kMin, kMin, kMax, kMin, area, QRect(0, 30, 1920, 650)},
        {"below the minimum size", 100, 50, 10, 10, area, QRect(100, 50, 750, 650)},
        {"over the right edge", 1500, 500, 1000, 800, area, QRect(920, 240, 1000, 800)},
        {"second screen to the left", -1000, 100, 800, 700, QRect(-1280, 0, 1280, 1024), QRect(-1000, 100, 800, 700)},
        {"screen smaller than the minimum", 50, 50, 1000, 1000, QRect(0, 0, 640, 480), QRect(0, 0, 750, 650)},
        {"no screen", -10, 20, kMax, 600, QRect(), QRect(0, 20, 16777215, 650)},
    };
    // Each case is fitted independently and traced by its name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FitWindowToArea(c.Left, c.Top, c.Width, c.Height, c.Area, minimum), c.Expected);
    }
    // A frame of 4 pixels at the sides and 30 above: the frame fits, the inside is that much smaller.
    const QMargins frame(4, 30, 4, 4);
    // The returned position is where the frame starts, and the size is the inside. Taking the
    // frame from the area leaves 1920 − 8 = 1912 by 1010 − 34 = 976.
    EXPECT_EQ(FitWindowToArea(100, 50, kMax, kMax, area, minimum, frame), QRect(0, 30, 1912, 976));
    // The outer size is 1008 by 834. It is pushed left to 1920 − 1008 = 912 and up to 1040 − 834 =
    // 206.
    EXPECT_EQ(FitWindowToArea(1500, 500, 1000, 800, area, minimum, frame), QRect(912, 206, 1000, 800));
}

TEST(Settings, RowsMoveBetweenStateAndList)
{
    TLRAList list;
    // RowsToList fills the list with the vector's rows in order, and RowsFromList gives back an
    // equal vector.
    RowsToList({Row(1, 2, 3, 4), Row(5, 0, 0, 0)}, list);
    ASSERT_EQ(list.ObjectCount(), 2);
    EXPECT_EQ(list.Objects(0)->CLR(), 4);
    ExpectSameRows(RowsFromList(list), {Row(1, 2, 3, 4), Row(5, 0, 0, 0)});
}

} // namespace
