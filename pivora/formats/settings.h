// The settings file Pivora.cfg: the state of the main window kept between runs, mapped between
// the INI file and a plain state struct that the main window fills before saving and applies
// after loading.
#pragma once

#include "pivora/model/calcsetup.h"
#include "pivora/model/lra.h"
#include "platform/inifile.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace pivora {

inline const QString kSettingsFileName = QStringLiteral("Pivora.cfg");

// The font sizes (points) a screen shows readably. A font entry of another size reads as the
// default font, and the font dialogs keep their choice within.
inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 72;
// Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
inline constexpr int kFontStyleMask = 0x0F;
// Decimal places of the properties window.
inline constexpr int kMinDecimalPlaces = 0;
inline constexpr int kMaxDecimalPlaces = 8;

struct TFontSettings {
    QString Name;
    int CharSet = 1; // 0..255
    int Color = 0;   // colour value, blue-green-red
    int Size = 8;    // points
    int Style = 0;   // style bits

    bool operator==(const TFontSettings &) const = default;
};

// Screen and desktop (work area) sizes in pixels.
struct TScreenSize {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int DesktopWidth = 0;
    int DesktopHeight = 0;
};

// Everything the settings file keeps. The member defaults are the values of a first start,
// except Width and Height, which LoadSettings derives from the screen.
struct TSettingsState {
    // "Main Window"
    int Left = 100;
    int Top = 50;
    int Width = 0;
    int Height = 0;
    int WindowState = 0; // 0 normal, 1 minimised, 2 maximised
    int ExpandedPanelGeneral = 1;
    int WidthPanelGeneral = 192;
    int ExpandedPanelXYZ = 1;
    int WidthPanelXYZ = 400;
    // "Setup Data": the diameter and cut-length edits' texts, the general texts, the notes
    QString OD = QStringLiteral("0");
    QString TotalLength = QStringLiteral("0");
    QString PartName;
    QString CustomerName;
    QString RevisionDate;
    QString RevisionNote;
    QString BenderType;
    QStringList Notes;
    // "Bender Data": the lock check box and the bend rows in internal form
    bool Locked = false;
    std::vector<TLRA> Rows = std::vector<TLRA>(2);
    // "Files"
    QString CurrentName;
    // "Data Format", "Bend Calc Setup", "User Interface"
    bool InchUnits = false;
    TCalcSetupData CalcSetup;
    QString SkinName; // written only
    int DecimalPlacesAngles = 2;
    int DecimalPlacesMillimeters = 2;
    int DecimalPlacesInches = 3;
    // "LRA Grid", "Calc Setup"
    bool CellAutosize = true;
    QString LengthHeader = QStringLiteral("Length");
    QString RotationHeader = QStringLiteral("Rotation");
    QString BendHeader = QStringLiteral("Bend");
    QString RadiusHeader = QStringLiteral("Radius");
    double SplitAtAngle = 178.0;
    // Fonts of the LRA grid, the XYZ grid and the general panel
    TFontSettings LRAGridFont;
    TFontSettings XYZGridFont;
    TFontSettings GeneralSetupFont;
};

// The user's application-data folder Pivora + "Pivora.cfg".
QString SettingsFilePath();

// Reads the file into State. Missing keys and unreadable values take the first-start defaults;
// the four column headers and the three fonts keep State's current values when missing, and a
// font whose size lies outside kMinFontSize..kMaxFontSize keeps them whole. The
// window is brought back to Left/Top 10 when it lies beyond the desktop. At most kMaxLRARows bend
// rows are read; only the note keys present are read; fonts, decimal places and switches are kept
// in their ranges.
void LoadSettings(const platform::TIniFile &ini, TSettingsState &state, const TScreenSize &screen);
// Writes every key in its order, updating the INI in place.
void SaveSettings(platform::TIniFile &ini, const TSettingsState &state);

// The same on a file: a missing file reads as all defaults; saving keeps the keys of the file it
// does not write and returns false when the file could not be written.
void LoadSettingsFile(const QString &fileName, TSettingsState &state, const TScreenSize &screen);
bool SaveSettingsFile(const QString &fileName, const TSettingsState &state);

// After saving, the live window is moved back when it lies off the screen: Left 0 when beyond
// the screen width, Top 0 when beyond its height.
void KeepWindowOnScreen(int &left, int &top, const TScreenSize &screen);

// The window the settings ask for (Left/Top place the frame, Width/Height the inside, as the
// window's own position and size do), kept within Area, the screen's available area: the frame
// no larger than Area and moved inside it; the inside never smaller than Minimum (a minimum larger
// than Area puts the window at Area's top left). The result holds the frame's position and the
// inside's size. Any int values are safe (no overflow); an empty Area keeps the window within
// what Qt allows from 0, 0.
QRect FitWindowToArea(int left, int top, int width, int height, const QRect &area, const QSize &minimum,
                      const QMargins &frame = QMargins());

// The bend rows between the state and the main window's list.
std::vector<TLRA> RowsFromList(const TLRAList &list);
void RowsToList(const std::vector<TLRA> &rows, TLRAList &list);

} // namespace pivora
