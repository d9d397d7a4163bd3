/*
 * Reads and writes the program's settings, held in platform::TIniFile sections, to and from a
 * TSettingsState. These cover window placement, setup text and notes, the bend table rows, number
 * formats, calculation switches, grid headers and fonts. LoadSettings and SaveSettings use the
 * same section and key names, and on load most values are clamped or replaced by defaults so a
 * damaged file still gives usable state. The file also has helpers that keep a window inside a
 * screen area and copy bend rows between a vector and a TLRAList.
 */
#include "pivora/formats/settings.h"

#include "pivora/formats/datafile.h"
#include "pivora/formats/pivorafolders.h"
#include "pivora/model/numtext.h"
#include "pivora/model/splitangle.h"
#include "platform/folders.h"
#include "platform/numberreaders.h"
#include "platform/textutil.h"

#include <algorithm>
#include <map>

namespace pivora {

namespace {

const QString kMainWindow = QStringLiteral("Main Window");
const QString kSetupData = QStringLiteral("Setup Data");
const QString kBenderData = QStringLiteral("Bender Data");
const QString kFiles = QStringLiteral("Files");
const QString kDataFormat = QStringLiteral("Data Format");
const QString kBendCalcSetup = QStringLiteral("Bend Calc Setup");
const QString kUserInterface = QStringLiteral("User Interface");
const QString kLRAGrid = QStringLiteral("LRA Grid");
const QString kCalcSetup = QStringLiteral("Calc Setup");
const QString kXYZGrid = QStringLiteral("XYZ Grid");
const QString kGeneralSetup = QStringLiteral("General Setup");

const QString kOtherNotes = QStringLiteral("Other Notes ");
const QString kOtherNotesRows = QStringLiteral("Other Notes Rows");

// Keys are built the same way for reading and writing. The blanks are part of the key, so
// LengthKey(3) is "Length   Col, Row 3".
QString Row(const char *prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }
QString LengthKey(int i) { return Row("Length   Col, Row ", i); }
QString RotationKey(int i) { return Row("Rotation Col, Row ", i); }
QString AngleKey(int i) { return Row("Angle    Col, Row ", i); }
QString RadiusKey(int i) { return Row("Radius   Col, Row ", i); }
QString CalcSetupKey(int i) { return Row("Calc Setup ", i); }

// A missing key reads as "0.0". Either separator is accepted, and the value is turned back into
// edit text.
QString ReadNumberText(const platform::TIniFile &ini, const QString &section, const QString &key)
{
    return NumberToEditText(TextToFloatAnySeparator(ini.ReadString(section, key, QStringLiteral("0.0"))));
}

// The note lines of the keys present for 1..rows, in their order.
QStringList ReadNotes(const platform::TIniFile &ini, int rows)
{
    // Goes by the keys present instead of asking for 1..rows. The suffix must be the plain decimal
    // form of an index in 1..rows, so "Other Notes 01" is ignored. The map orders by index and
    // closes gaps: keys 1 and 3 with rows 3 give two lines.
    std::map<int, QString> notes;
    for (const QString &key : ini.ReadSection(kSetupData)) {
        if (!platform::SameText(QStringView(key).left(kOtherNotes.size()), kOtherNotes))
            continue;
        const QString index = key.mid(kOtherNotes.size());
        int i = 0;
        if (platform::TryReadInt(index, i) && i >= 1 && i <= rows && QString::number(i) == index)
            notes.emplace(i, ini.ReadString(kSetupData, key, QString()));
    }
    QStringList lines;
    for (const auto &[i, text] : notes)
        lines.append(text);
    return lines;
}

int ReadSwitch(const platform::TIniFile &ini, const QString &key)
{
    // Clamped to 0 or 1, so the casts to the TCalcType enums below only ever see 0 or 1.
    return std::clamp(ini.ReadInteger(kBendCalcSetup, key, 0), 0, 1);
}

// The font of the section; Font (the default) stays as it is when the size is not readable on a
// screen: a font of 0 or 1000 points would leave the window unreadable.
void ReadFont(const platform::TIniFile &ini, const QString &section, TFontSettings &font)
{
    // The defaults come from the current font, so missing keys keep their values. CharSet is
    // clamped to a byte and Style is masked to kFontStyleMask.
    TFontSettings read;
    read.Name = ini.ReadString(section, QStringLiteral("Font Name"), font.Name);
    read.CharSet = std::clamp(ini.ReadInteger(section, QStringLiteral("CharSet"), font.CharSet), 0, 255);
    read.Color = ini.ReadInteger(section, QStringLiteral("Color"), font.Color);
    read.Size = ini.ReadInteger(section, QStringLiteral("Size"), font.Size);
    read.Style = ini.ReadInteger(section, QStringLiteral("Style"), font.Style) & kFontStyleMask;
    if (read.Size >= kMinFontSize && read.Size <= kMaxFontSize)
        font = read;
}

void WriteFont(platform::TIniFile &ini, const QString &section, const TFontSettings &font)
{
    ini.WriteString(section, QStringLiteral("Font Name"), font.Name);
    ini.WriteInteger(section, QStringLiteral("CharSet"), font.CharSet);
    ini.WriteInteger(section, QStringLiteral("Color"), font.Color);
    ini.WriteInteger(section, QStringLiteral("Size"), font.Size);
    ini.WriteInteger(section, QStringLiteral("Style"), font.Style);
}

int ReadDecimals(const platform::TIniFile &ini, const QString &key, int defaultValue)
{
    // Missing or out-of-range counts end up within kMinDecimalPlaces..kMaxDecimalPlaces.
    return std::clamp(ini.ReadInteger(kDataFormat, key, defaultValue), kMinDecimalPlaces, kMaxDecimalPlaces);
}

} // namespace

// The folder and file name are joined directly, with no separator added here.
QString SettingsFilePath() { return platform::UserAppDataFolder(kProgramFolderName) + kSettingsFileName; }

void LoadSettings(const platform::TIniFile &ini, TSettingsState &state, const TScreenSize &screen)
{
    state.Left = ini.ReadInteger(kMainWindow, QStringLiteral("Left"), 100);
    state.Top = ini.ReadInteger(kMainWindow, QStringLiteral("Top"), 50);
    // The default size is the screen less 200 in each direction.
    state.Width = ini.ReadInteger(kMainWindow, QStringLiteral("Width"), screen.ScreenWidth - 200);
    state.Height = ini.ReadInteger(kMainWindow, QStringLiteral("Height"), screen.ScreenHeight - 200);
    state.WindowState = ini.ReadInteger(kMainWindow, QStringLiteral("Window State"), 0);
    // Only window states 0, 1 and 2 are kept; any other value becomes 0.
    if (state.WindowState < 0 || state.WindowState > 2)
        state.WindowState = 0;
    // A saved position beyond the desktop is moved to 10. For example, Left 3000 on a 1920-wide
    // desktop becomes 10.
    if (screen.DesktopWidth < state.Left)
        state.Left = 10;
    if (screen.DesktopHeight < state.Top)
        state.Top = 10;
    state.ExpandedPanelGeneral = ini.ReadInteger(kMainWindow, QStringLiteral("Expanded Panel General"), 1);
    state.WidthPanelGeneral = ini.ReadInteger(kMainWindow, QStringLiteral("Width Panel General"), 192);
    state.ExpandedPanelXYZ = ini.ReadInteger(kMainWindow, QStringLiteral("Expanded Panel XYZ"), 1);
    state.WidthPanelXYZ = ini.ReadInteger(kMainWindow, QStringLiteral("Width Panel XYZ"), 400);

    state.OD = ReadNumberText(ini, kSetupData, QStringLiteral("OD"));
    state.TotalLength = ReadNumberText(ini, kSetupData, QStringLiteral("Total Length"));
    state.PartName = ini.ReadString(kSetupData, QStringLiteral("Part Name"), QString());
    state.CustomerName = ini.ReadString(kSetupData, QStringLiteral("Customer Name"), QString());
    state.RevisionDate = ini.ReadString(kSetupData, QStringLiteral("Revision Date"), QString());
    state.RevisionNote = ini.ReadString(kSetupData, QStringLiteral("Revision Note"), QString());
    state.BenderType = ini.ReadString(kSetupData, QStringLiteral("Bender Type"), QString());
    // Only notes numbered up to Other Notes Rows are read; a missing count reads none.
    state.Notes = ReadNotes(ini, ini.ReadInteger(kSetupData, kOtherNotesRows, 0));

    state.Locked = ini.ReadBool(kBenderData, QStringLiteral("Locked"), false);
    // Defaults to 2 rows and is clamped to 0..kMaxLRARows. Rows replaces the whole vector, and
    // missing values read as 0.
    const int rows = std::clamp(ini.ReadInteger(kBenderData, QStringLiteral("Rows"), 2), 0, kMaxLRARows);
    state.Rows.assign(static_cast<size_t>(rows), TLRA());
    for (int i = 1; i <= rows; ++i) {
        TLRA &row = state.Rows[static_cast<size_t>(i - 1)];
        row.SetL(ini.ReadExtended(kBenderData, LengthKey(i), 0));
        row.SetR(ini.ReadExtended(kBenderData, RotationKey(i), 0));
        row.SetA(ini.ReadExtended(kBenderData, AngleKey(i), 0));
        row.SetCLR(ini.ReadExtended(kBenderData, RadiusKey(i), 0));
    }

    state.CurrentName = ini.ReadString(kFiles, QStringLiteral("Current Name"), QString());
    state.InchUnits = ini.ReadBool(kDataFormat, QStringLiteral("Inch Units"), false);

    state.CalcSetup.SetCalcSetup1(static_cast<TCalcType1>(ReadSwitch(ini, CalcSetupKey(1))));
    state.CalcSetup.SetCalcSetup2(static_cast<TCalcType2>(ReadSwitch(ini, CalcSetupKey(2))));
    state.CalcSetup.SetCalcSetup3(static_cast<TCalcType3>(ReadSwitch(ini, CalcSetupKey(3))));
    state.CalcSetup.SetCalcSetup4(static_cast<TCalcType4>(ReadSwitch(ini, CalcSetupKey(4))));
    state.CalcSetup.SetCalcSetup5(static_cast<TCalcType5>(ReadSwitch(ini, CalcSetupKey(5))));

    state.DecimalPlacesAngles = ReadDecimals(ini, QStringLiteral("Decimal Places Angles"), 2);
    state.DecimalPlacesMillimeters = ReadDecimals(ini, QStringLiteral("Decimal Places Millimeters"), 2);
    state.DecimalPlacesInches = ReadDecimals(ini, QStringLiteral("Decimal Places Inches"), 3);
    state.CellAutosize = ini.ReadBool(kLRAGrid, QStringLiteral("Cell Autosize"), true);
    // The defaults are the state's current headers, so values preset by the caller survive a file
    // without these keys.
    state.LengthHeader = ini.ReadString(kLRAGrid, QStringLiteral("Length Header"), state.LengthHeader);
    state.RotationHeader = ini.ReadString(kLRAGrid, QStringLiteral("Rotation Header"), state.RotationHeader);
    state.BendHeader = ini.ReadString(kLRAGrid, QStringLiteral("Bend Header"), state.BendHeader);
    state.RadiusHeader = ini.ReadString(kLRAGrid, QStringLiteral("Radius Header"), state.RadiusHeader);
    // The split angle defaults to 178 and passes through ClampSplitAngle.
    state.SplitAtAngle =
        static_cast<double>(ClampSplitAngle(ini.ReadFloat(kCalcSetup, QStringLiteral("Split At Angle"), 178.0)));

    ReadFont(ini, kLRAGrid, state.LRAGridFont);
    ReadFont(ini, kXYZGrid, state.XYZGridFont);
    ReadFont(ini, kGeneralSetup, state.GeneralSetupFont);
}

void SaveSettings(platform::TIniFile &ini, const TSettingsState &state)
{
    ini.WriteInteger(kMainWindow, QStringLiteral("Left"), state.Left);
    ini.WriteInteger(kMainWindow, QStringLiteral("Top"), state.Top);
    ini.WriteInteger(kMainWindow, QStringLiteral("Width"), state.Width);
    ini.WriteInteger(kMainWindow, QStringLiteral("Height"), state.Height);
    ini.WriteInteger(kMainWindow, QStringLiteral("Window State"), state.WindowState);
    ini.WriteInteger(kMainWindow, QStringLiteral("Expanded Panel General"), state.ExpandedPanelGeneral);
    ini.WriteInteger(kMainWindow, QStringLiteral("Width Panel General"), state.WidthPanelGeneral);
    ini.WriteInteger(kMainWindow, QStringLiteral("Expanded Panel XYZ"), state.ExpandedPanelXYZ);
    ini.WriteInteger(kMainWindow, QStringLiteral("Width Panel XYZ"), state.WidthPanelXYZ);

    ini.WriteString(kSetupData, QStringLiteral("OD"), EditNumberToFileText(state.OD));
    ini.WriteString(kSetupData, QStringLiteral("Total Length"), EditNumberToFileText(state.TotalLength));
    ini.WriteString(kSetupData, QStringLiteral("Part Name"), state.PartName);
    ini.WriteString(kSetupData, QStringLiteral("Customer Name"), state.CustomerName);
    ini.WriteString(kSetupData, QStringLiteral("Revision Date"), state.RevisionDate);
    ini.WriteString(kSetupData, QStringLiteral("Revision Note"), state.RevisionNote);
    ini.WriteString(kSetupData, QStringLiteral("Bender Type"), state.BenderType);
    // The count is written with the notes. Loading takes only indices 1..count, so higher-numbered
    // keys left from a longer list are ignored.
    ini.WriteInteger(kSetupData, kOtherNotesRows, static_cast<int>(state.Notes.size()));
    for (int i = 1; i <= static_cast<int>(state.Notes.size()); ++i)
        ini.WriteString(kSetupData, kOtherNotes + QString::number(i), state.Notes[i - 1]);

    ini.WriteBool(kBenderData, QStringLiteral("Locked"), state.Locked);
    // As with the notes, the stored Rows count limits what LoadSettings reads back.
    ini.WriteInteger(kBenderData, QStringLiteral("Rows"), static_cast<int>(state.Rows.size()));
    for (int i = 1; i <= static_cast<int>(state.Rows.size()); ++i) {
        const TLRA &row = state.Rows[static_cast<size_t>(i - 1)];
        ini.WriteExtended(kBenderData, LengthKey(i), row.L());
        ini.WriteExtended(kBenderData, RotationKey(i), row.R());
        ini.WriteExtended(kBenderData, AngleKey(i), row.A());
        ini.WriteExtended(kBenderData, RadiusKey(i), row.CLR());
    }

    ini.WriteString(kFiles, QStringLiteral("Current Name"), state.CurrentName);
    ini.WriteBool(kDataFormat, QStringLiteral("Inch Units"), state.InchUnits);
    ini.WriteInteger(kBendCalcSetup, CalcSetupKey(1), static_cast<int>(state.CalcSetup.CalcSetup1()));
    ini.WriteInteger(kBendCalcSetup, CalcSetupKey(2), static_cast<int>(state.CalcSetup.CalcSetup2()));
    ini.WriteInteger(kBendCalcSetup, CalcSetupKey(3), static_cast<int>(state.CalcSetup.CalcSetup3()));
    ini.WriteInteger(kBendCalcSetup, CalcSetupKey(4), static_cast<int>(state.CalcSetup.CalcSetup4()));
    ini.WriteInteger(kBendCalcSetup, CalcSetupKey(5), static_cast<int>(state.CalcSetup.CalcSetup5()));
    ini.WriteString(kUserInterface, QStringLiteral("Skin Name"), state.SkinName);
    ini.WriteInteger(kDataFormat, QStringLiteral("Decimal Places Angles"), state.DecimalPlacesAngles);
    ini.WriteInteger(kDataFormat, QStringLiteral("Decimal Places Millimeters"), state.DecimalPlacesMillimeters);
    ini.WriteInteger(kDataFormat, QStringLiteral("Decimal Places Inches"), state.DecimalPlacesInches);
    ini.WriteBool(kLRAGrid, QStringLiteral("Cell Autosize"), state.CellAutosize);
    ini.WriteString(kLRAGrid, QStringLiteral("Length Header"), state.LengthHeader);
    ini.WriteString(kLRAGrid, QStringLiteral("Rotation Header"), state.RotationHeader);
    ini.WriteString(kLRAGrid, QStringLiteral("Bend Header"), state.BendHeader);
    ini.WriteString(kLRAGrid, QStringLiteral("Radius Header"), state.RadiusHeader);
    ini.WriteFloat(kCalcSetup, QStringLiteral("Split At Angle"), state.SplitAtAngle);
    WriteFont(ini, kLRAGrid, state.LRAGridFont);
    WriteFont(ini, kXYZGrid, state.XYZGridFont);
    WriteFont(ini, kGeneralSetup, state.GeneralSetupFont);
}

void LoadSettingsFile(const QString &fileName, TSettingsState &state, const TScreenSize &screen)
{
    // A temporary TIniFile for the named file; nothing is written back.
    LoadSettings(platform::TIniFile(fileName), state, screen);
}

bool SaveSettingsFile(const QString &fileName, const TSettingsState &state)
{
    platform::TIniFile ini(fileName);
    SaveSettings(ini, state);
    // Returns what UpdateFile reports.
    return ini.UpdateFile();
}

// Resets a coordinate to 0 only when it lies beyond the screen size; negative positions are not
// changed.
void KeepWindowOnScreen(int &left, int &top, const TScreenSize &screen)
{
    if (screen.ScreenWidth < left)
        left = 0;
    if (screen.ScreenHeight < top)
        top = 0;
}

QRect FitWindowToArea(int left, int top, int width, int height, const QRect &area, const QSize &minimum,
                      const QMargins &frame)
{
    // One axis in 64 bits: the frame's size within [minimum, room], its start within the area.
    const auto fit = [](long long start, long long size, long long margins, long long areaStart, long long room,
                        long long least, int &outStart, int &outSize) {
        // Example: area 0..1920, left 1800, width 400, margins 16, minimum 200. The size is
        // max(min(416, 1920), 216) = 416, and the start is clamped to 0..1504, giving x 1504 and
        // width 400. A minimum larger than the room makes the size exceed the room and pins the
        // start to areaStart.
        size = std::max(std::min(size + margins, room), std::max(least, 1LL) + margins);
        start = std::clamp(start, areaStart, std::max(areaStart, areaStart + room - size));
        outStart = static_cast<int>(start);
        outSize = static_cast<int>(size - margins);
    };
    // Without a screen, the largest window Qt allows (QWIDGETSIZE_MAX) is the bound.
    constexpr int kLargestWindow = 16777215;
    // An empty area stands for no screen, and the bounds become the largest window.
    const QRect bounds = area.isEmpty() ? QRect(0, 0, kLargestWindow, kLargestWindow) : area;
    int x = 0, y = 0, w = 0, h = 0;
    fit(left, width, frame.left() + frame.right(), bounds.left(), bounds.width(), minimum.width(), x, w);
    fit(top, height, frame.top() + frame.bottom(), bounds.top(), bounds.height(), minimum.height(), y, h);
    return QRect(x, y, w, h);
}

std::vector<TLRA> RowsFromList(const TLRAList &list)
{
    // Copies each list object into a vector of the same length with AssignFrom.
    std::vector<TLRA> rows(static_cast<size_t>(list.ObjectCount()));
    for (int i = 0; i < list.ObjectCount(); ++i)
        rows[static_cast<size_t>(i)].AssignFrom(*list.Objects(i));
    return rows;
}

void RowsToList(const std::vector<TLRA> &rows, TLRAList &list)
{
    // Empties the list and resizes it to the vector's length before copying each row in.
    list.Clear();
    list.SetObjectCount(static_cast<int>(rows.size()));
    for (int i = 0; i < list.ObjectCount(); ++i)
        list.Objects(i)->AssignFrom(rows[static_cast<size_t>(i)]);
}

} // namespace pivora
