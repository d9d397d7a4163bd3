// Fuzzes the INI reader and the settings mapping: any bytes read without a crash or hang, and the
// settings read from them, once saved into the same file, read back unchanged.
#include "pivora/formats/settings.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

// Two row lists match only when their sizes match and each pair at the same index agrees on L, R,
// A and CLR. A size difference returns false before any row is read.
bool SameRows(const std::vector<pivora::TLRA> &a, const std::vector<pivora::TLRA> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].L() != b[i].L() || a[i].R() != b[i].R() || a[i].A() != b[i].A() || a[i].CLR() != b[i].CLR())
            return false;
    return true;
}

// Every field the settings load fills is compared here. Rows go through SameRows and CalcSetup
// through its five accessors, so a single field that fails to survive the round trip makes the
// states differ.
bool SameState(const pivora::TSettingsState &a, const pivora::TSettingsState &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
           && a.WindowState == b.WindowState && a.ExpandedPanelGeneral == b.ExpandedPanelGeneral
           && a.WidthPanelGeneral == b.WidthPanelGeneral && a.ExpandedPanelXYZ == b.ExpandedPanelXYZ
           && a.WidthPanelXYZ == b.WidthPanelXYZ && a.OD == b.OD && a.TotalLength == b.TotalLength
           && a.PartName == b.PartName && a.CustomerName == b.CustomerName && a.RevisionDate == b.RevisionDate
           && a.RevisionNote == b.RevisionNote && a.BenderType == b.BenderType && a.Notes == b.Notes
           && a.Locked == b.Locked && SameRows(a.Rows, b.Rows) && a.CurrentName == b.CurrentName
           && a.InchUnits == b.InchUnits && a.CalcSetup.CalcSetup1() == b.CalcSetup.CalcSetup1()
           && a.CalcSetup.CalcSetup2() == b.CalcSetup.CalcSetup2() && a.CalcSetup.CalcSetup3() == b.CalcSetup.CalcSetup3()
           && a.CalcSetup.CalcSetup4() == b.CalcSetup.CalcSetup4() && a.CalcSetup.CalcSetup5() == b.CalcSetup.CalcSetup5()
           && a.DecimalPlacesAngles == b.DecimalPlacesAngles && a.DecimalPlacesMillimeters == b.DecimalPlacesMillimeters
           && a.DecimalPlacesInches == b.DecimalPlacesInches && a.CellAutosize == b.CellAutosize
           && a.LengthHeader == b.LengthHeader && a.RotationHeader == b.RotationHeader && a.BendHeader == b.BendHeader
           && a.RadiusHeader == b.RadiusHeader && a.SplitAtAngle == b.SplitAtAngle && a.LRAGridFont == b.LRAGridFont
           && a.XYZGridFont == b.XYZGridFont && a.GeneralSetupFont == b.GeneralSetupFont;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The input need not end in a NUL: the array takes exactly size bytes.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    platform::TIniFile ini;
    ini.SetText(platform::DecodeTextFile(bytes));
    // Every key of every section is read and the result dropped. This only exercises the reader on
    // arbitrary text, before the settings mapping sees it.
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            (void)ini.ReadString(section, key, QString());

    // The same screen goes to both loads, so anything the load derives from the screen comes out
    // the same both times.
    const pivora::TScreenSize screen{1920, 1080, 1920, 1040};
    pivora::TSettingsState state;
    pivora::LoadSettings(ini, state, screen);
    // The load must never keep more rows than kMaxLRARows, whatever the file holds.
    if (state.Rows.size() > static_cast<size_t>(pivora::kMaxLRARows))
        __builtin_trap();

    // The save writes into the reader that was loaded. The round trip then goes through its text
    // alone, into a fresh reader.
    pivora::SaveSettings(ini, state);
    platform::TIniFile saved;
    saved.SetText(ini.Text());
    pivora::TSettingsState back;
    pivora::LoadSettings(saved, back, screen);
    // Any field that differs after save and reload stops the run.
    if (!SameState(state, back))
        __builtin_trap();
    return 0;
}
