/*
 * Holds the QD part data: qd helpers convert text, numbers and switches, fixed arrays hold the
 * bend rows, the master and adjustment rows, the arc lengths and the points, and name-keyed
 * variable lists hold the rest. Row and Point map 1-based indices onto the arrays, each sized one
 * larger than its maximum. The typed accessors turn each value into a list entry: a zero or
 * cleared value removes its name rather than storing it, and an indexed name is a prefix followed
 * by the row number.
 */
#include "pivora/formats/qddata.h"

#include "platform/numberreaders.h"
#include "platform/numbers.h"
#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace pivora {

namespace qd {

// A blank text reads as 0 and succeeds; on a failed parse the value is left unchanged.
bool TryTextToFloat(QStringView text, long double &value)
{
    if (platform::Trim(text).isEmpty()) {
        value = 0;
        return true;
    }
    long double v = 0;
    if (!platform::TryReadFloat(text, v))
        return false;
    value = v;
    return true;
}

bool TryTextToInteger(QStringView text, int &value)
{
    if (platform::Trim(text).isEmpty()) {
        value = 0;
        return true;
    }
    return platform::TryReadInt(text, value);
}

// Only leading spaces are skipped. The value gets the scanned number even when the call returns
// false, and saturates at the int limits on overflow; true needs the whole rest scanned without
// overflow.
bool TryTextToInt(QStringView text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView t = text.mid(i);
    const platform::TIntScan scan = platform::ScanInt(t, false);
    if (scan.Overflow)
        value = scan.Negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    else
        value = static_cast<int>(scan.Negative ? -scan.Magnitude : scan.Magnitude);
    return scan.Length == t.size() && !scan.Overflow;
}

// The parse result is ignored, so whatever value TryTextToInt leaves decides; only a zero gives
// false.
bool TextToBool(QStringView text)
{
    int v = 0;
    TryTextToInt(text, v);
    return v != 0;
}

QString BoolToDigit(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

QString BoolToOnOff(bool flag) { return flag ? QStringLiteral("ON") : QStringLiteral("Off"); }

long double StrToFloatAnySeparator(QStringView text)
{
    long double v = 0;
    platform::TryReadFloat(text, v);
    return v;
}

// Always eight decimals, written with ".".
QString FormatQDFloat(long double value) { return platform::FormatFloatC(u"0.00000000", value); }

QString SingleLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

} // namespace qd

// ---------------------------------------------------------------------------------------------

TQDLRA::TQDLRA()
    : Len(kQDMaxRows + 1), Rot(kQDMaxRows + 1), Ang(kQDMaxRows + 1), Rad(kQDMaxRows + 1),
      VelL(kQDMaxRows + 1), FunL(kQDMaxRows + 1), VelR(kQDMaxRows + 1), FunR(kQDMaxRows + 1),
      VelA(kQDMaxRows + 1), FunA(kQDMaxRows + 1), StpL(kQDMaxRows + 1), StpR(kQDMaxRows + 1),
      StpA(kQDMaxRows + 1)
{
}

// Arrays sized kQDMaxRows + 1 so that the index from Row (1..kQDMaxRows) addresses them directly.
TQDLRA_MASTER::TQDLRA_MASTER()
    : Len(kQDMaxRows + 1), Rot(kQDMaxRows + 1), Ang(kQDMaxRows + 1), Rad(kQDMaxRows + 1)
{
}

TQDXYZ::TQDXYZ() : X(kQDMaxPoints + 1), Y(kQDMaxPoints + 1), Z(kQDMaxPoints + 1), Rad(kQDMaxPoints + 1) {}

TQDARCLEN::TQDARCLEN()
    : TheoreticalLen(kQDMaxRows + 1), ReducedLen(kQDMaxRows + 1), OverbendLen(kQDMaxRows + 1)
{
}

// ---------------------------------------------------------------------------------------------

int TqzvQDvarList::FindListIndexByName(QStringView name) const
{
    // Trimmed views, so a lookup allocates nothing: readers look up every line they store.
    auto trimmed = [](QStringView t) {
        // Every character up to code 32, which takes in blanks and control characters, is trimmed
        // at both ends.
        qsizetype b = 0, e = t.size();
        while (b < e && t[b].unicode() <= 32)
            ++b;
        while (e > b && t[e - 1].unicode() <= 32)
            --e;
        return t.mid(b, e - b);
    };
    const QStringView wanted = trimmed(name);
    // Linear search without case; the first match wins and -1 means not found.
    for (int i = 0; i < ObjectCount(); ++i) {
        const QString &n = Objects(i)->NameRef();
        if (trimmed(n).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TqzvQDvarList::GetFormatted(int index) const
{
    if (!InRange(index))
        return QString();
    const TqzvQDvar *v = Objects(index);
    // Name and value joined by one blank; an index out of range gives an empty text.
    return v->Name() + u' ' + v->Value();
}

void TqzvQDvarList::RemoveEmptyRecords()
{
    // Going backwards keeps the indices not yet visited valid after each Delete.
    for (int i = ObjectCount() - 1; i >= 0; --i) {
        if (platform::Trim(Objects(i)->Name()).isEmpty())
            Delete(i);
    }
}

// ---------------------------------------------------------------------------------------------

TQDdata::TQDdata() : F_QDstx_char(QChar(2)), F_QDetx_char(QChar(3)) { Clear(); }

void TQDdata::Clear()
{
    // Units default to "M"; the last three setters leave the tube length, diameter and square flag
    // at their empty state.
    F_GEN.Units = QStringLiteral("M");
    F_GEN.PartNumber.clear();
    F_Comment1.clear();
    F_Comment2.clear();
    ClearXYZs();
    ClearLRAs();
    F_PvarList.Clear();
    F_MvarList.Clear();
    FIvarList.Clear();
    F_EvarList.clear();
    F_MK4varList.clear();
    SetTubeLength(0);
    SetDiameter(0);
    SetSquare(false);
}

void TQDdata::ClearXYZs()
{
    F_XYZ.Points = 0;
    // The arrays keep their size; only their values are zeroed.
    for (auto *v : {&F_XYZ.X, &F_XYZ.Y, &F_XYZ.Z, &F_XYZ.Rad, &F_XYZerror.X, &F_XYZerror.Y, &F_XYZerror.Z})
        std::fill(v->begin(), v->end(), 0.0L);
}

void TQDdata::ClearLRAs()
{
    F_LRA.Bends = 0;
    for (auto *v : {&F_LRA.Len, &F_LRA.Rot, &F_LRA.Ang, &F_LRA.Rad, &F_ArcLen.TheoreticalLen, &F_ArcLen.ReducedLen,
                    &F_ArcLen.OverbendLen, &FLRAmaster.Len, &FLRAmaster.Rot, &FLRAmaster.Ang, &FLRAmaster.Rad,
                    &FLRAadjustments.Len, &FLRAadjustments.Rot, &FLRAadjustments.Ang, &FLRAadjustments.Rad})
        std::fill(v->begin(), v->end(), 0.0L);
    for (auto *v : {&F_LRA.VelL, &F_LRA.FunL, &F_LRA.VelR, &F_LRA.FunR, &F_LRA.VelA, &F_LRA.FunA})
        std::fill(v->begin(), v->end(), 0);
    for (auto *v : {&F_LRA.StpL, &F_LRA.StpR, &F_LRA.StpA})
        std::fill(v->begin(), v->end(), false);
}

void TQDdata::SetUnits(const QString &value)
{
    // Only "E", after trimming and in any case, gives "E": " e " gives "E", while "X" gives "M".
    const QString u = platform::Trim(value).toUpper();
    F_GEN.Units = u == u"E" ? QStringLiteral("E") : QStringLiteral("M");
}

void TQDdata::SetBends(int value) { F_LRA.Bends = std::clamp(value, 0, kQDMaxBends); }

void TQDdata::SetBendsMaster(int value) { FLRAmaster.Bends = std::min(value, kQDMaxBends); }

void TQDdata::SetBendsAdjustments(int value) { FLRAadjustments.Bends = std::min(value, kQDMaxBends); }

void TQDdata::SetPoints(int value)
{
    F_XYZ.Points = std::clamp(value, 0, kQDMaxPoints);
    // The error points always follow the point count.
    F_XYZerror.Points = F_XYZ.Points;
}

// An index above the maximum is capped, so kQDMaxRows + 5 gives kQDMaxRows; one below 1 throws.
int TQDdata::Row(int cRow)
{
    if (cRow < 1)
        throw std::out_of_range("QD row index below 1");
    return std::min(cRow, kQDMaxRows);
}

int TQDdata::Point(int cPoint)
{
    if (cPoint < 1)
        throw std::out_of_range("QD point index below 1");
    return std::min(cPoint, kQDMaxPoints);
}

// --- variables -------------------------------------------------------------------------------

void TQDdata::SetVariableIntoVARlist(TqzvQDvarList &varList, const QString &varName, const QString &varVal)
{
    // An existing entry, found without case, keeps its stored spelling and gets the new value;
    // otherwise a new entry is appended.
    const int index = varList.FindListIndexByName(varName);
    if (index >= 0) {
        varList.Objects(index)->SetValue(varVal);
        return;
    }
    TqzvQDvar *v = varList.Objects(varList.Add());
    v->SetName(varName);
    v->SetValue(varVal);
}

void TQDdata::ClearVariableFromVARlist(TqzvQDvarList &varList, const QString &varName)
{
    varList.Delete(varList.FindListIndexByName(varName));
}

QString TQDdata::GetVariableFromVARlist(const TqzvQDvarList &varList, const QString &varName)
{
    const int index = varList.FindListIndexByName(varName);
    return index >= 0 ? varList.Objects(index)->Value() : QString();
}

long double TQDdata::GetFloatVar(const TqzvQDvarList &list, QStringView name)
{
    long double v = 0;
    // A missing variable reads as blank and so as 0; an unparseable one also gives 0.
    if (!qd::TryTextToFloat(GetVariableFromVARlist(list, name.toString()), v))
        return 0;
    return v;
}

void TQDdata::SetFloatVar(TqzvQDvarList &list, QStringView name, long double value, bool negativeToZero)
{
    // With negativeToZero, negatives and NaN become 0 and so remove the variable:
    // SetClearanceAngle(2, -5) removes "CAN2".
    if (negativeToZero && (value < 0 || std::isnan(value)))
        value = 0;
    if (value == 0) {
        ClearVariableFromVARlist(list, name.toString());
        return;
    }
    SetVariableIntoVARlist(list, name.toString(), qd::FormatQDFloat(value));
}

int TQDdata::GetSwitchVar(QStringView name) const
{
    int v = 0;
    if (!qd::TryTextToInteger(GetVariableFromVARlist(F_PvarList, name.toString()), v))
        return 0;
    // Parse failure gives 0 and anything else is clamped: "7" reads as 1 and "-3" as 0.
    return std::clamp(v, 0, 1);
}

void TQDdata::SetSwitchVar(QStringView name, int value)
{
    // Any positive value stores "1"; zero and negatives store "0".
    SetVariableIntoVARlist(F_PvarList, name.toString(), std::clamp(value, 0, 1) ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"));
}

bool TQDdata::Square() const
{
    const int index = F_PvarList.FindListIndexByName(u"TBSQ");
    if (index < 0)
        return false;
    int v = 0;
    if (!qd::TryTextToInteger(F_PvarList.Objects(index)->Value(), v))
        return false;
    return v != 0;
}

void TQDdata::SetSquare(bool value)
{
    if (value)
        SetVariableIntoVARlist(F_PvarList, QStringLiteral("TBSQ"), QStringLiteral("1"));
    else
        ClearVariableFromVARlist(F_PvarList, QStringLiteral("TBSQ"));
}

namespace {

QString IndexedName(const char16_t *prefix, int n)
{
    // For example "CLL" and 3 give "CLL3".
    return QString::fromUtf16(prefix) + QString::number(n);
}

} // namespace

long double TQDdata::GetClampLength(int cRow) const
{
    // Rows below 1 read row 1's variable.
    return GetFloatVar(F_MvarList, IndexedName(u"CLL", std::max(cRow, 1)));
}

void TQDdata::SetClampLength(int cRow, long double eVal)
{
    SetFloatVar(F_MvarList, IndexedName(u"CLL", std::max(cRow, 1)), eVal, false);
}

long double TQDdata::GetClearanceFeed(int cRow) const
{
    return GetFloatVar(F_MvarList, IndexedName(u"CFD", std::max(cRow, 1)));
}

void TQDdata::SetClearanceFeed(int cRow, long double eVal)
{
    SetFloatVar(F_MvarList, IndexedName(u"CFD", std::max(cRow, 1)), eVal, false);
}

long double TQDdata::GetClearanceAngle(int cRow) const
{
    return GetFloatVar(F_MvarList, IndexedName(u"CAN", std::max(cRow, 1)));
}

void TQDdata::SetClearanceAngle(int cRow, long double eVal)
{
    SetFloatVar(F_MvarList, IndexedName(u"CAN", std::max(cRow, 1)), eVal, true);
}

long double TQDdata::GetExtendedSetupVal(int cRow) const
{
    // Widened so the largest index cannot overflow when 10 is added.
    return GetFloatVar(F_MvarList, QStringLiteral("SM") + QString::number(static_cast<long long>(std::max(cRow, 1)) + 10));
}

void TQDdata::SetExtendedSetupVal(int cRow, long double eVal)
{
    SetFloatVar(F_MvarList, QStringLiteral("SM") + QString::number(static_cast<long long>(std::max(cRow, 1)) + 10), eVal, false);
}

} // namespace pivora
