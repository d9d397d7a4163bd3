// The QD bender data file held in memory: general values, the bender program (LRA rows with
// velocity, stop and function codes per axis), master and adjustment rows, centreline points with
// their errors, arc lengths, two comments and the named variables of the $pvar, $mvar and $ivar
// sections. Rows and points are 1-based with fixed capacities; setters clamp instead of failing.
//
// The writer (file text and communication string) is in qdwriter.cpp, the reader in qdreader.cpp,
// the whole-model operations in qdops.cpp.
#pragma once

#include "platform/namedlist.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pivora {

// Capacities of the model.
inline constexpr int kQDMaxBends = 1000;
inline constexpr int kQDMaxRows = kQDMaxBends + 1;
inline constexpr int kQDMaxPoints = 1002;

// Value conversions shared by the model, the writer and the reader.
namespace qd {

// An empty text counts as "0". Reads a plain decimal number with "." or the locale's decimal
// separator, blanks around it ignored; false and value untouched when it does not read.
bool TryTextToFloat(QStringView text, long double &value);
// An empty text counts as "0". Reads a signed decimal integer (blanks around it ignored).
bool TryTextToInteger(QStringView text, int &value);
// Leading blanks, optional sign, digits: value is the number read up to the first character that
// does not belong to it (0 when none, saturated on overflow); true only when the whole text was read.
bool TryTextToInt(QStringView text, int &value);
// TryTextToInt's value <> 0.
bool TextToBool(QStringView text);
QString BoolToDigit(bool flag);
QString BoolToOnOff(bool flag);
// Reads "." or the locale's separator; 0 when the text is not a number.
long double StrToFloatAnySeparator(QStringView text);
// The float pattern of the file: "0.00000000", always with ".".
QString FormatQDFloat(long double value);
// CR and LF become blanks, so a value can never start a new line of the file.
QString SingleLine(QString text);

} // namespace qd

struct TQDGeneral {
    QString Units = QStringLiteral("M");
    QString PartNumber;
};

struct TQDLRA {
    int Bends = 0;
    std::vector<long double> Len, Rot, Ang, Rad;
    std::vector<int> VelL, FunL, VelR, FunR, VelA, FunA;
    std::vector<bool> StpL, StpR, StpA;
    TQDLRA();
};

struct TQDLRA_MASTER {
    int Bends = 0;
    std::vector<long double> Len, Rot, Ang, Rad;
    TQDLRA_MASTER();
};

struct TQDXYZ {
    int Points = 0;
    std::vector<long double> X, Y, Z, Rad;
    TQDXYZ();
};

struct TQDARCLEN {
    std::vector<long double> TheoreticalLen, ReducedLen, OverbendLen;
    TQDARCLEN();
};

// One named variable of a variable section.
class TqzvQDvar : public platform::TNamedItem {
public:
    QString Value() const { return F_Value; }
    void SetValue(const QString &value) { F_Value = value; }
    void Clear()
    {
        SetName(QString());
        F_Value.clear();
    }
    void AssignFrom(const TqzvQDvar &outside)
    {
        SetName(outside.Name());
        F_Value = outside.F_Value;
    }

private:
    QString F_Value;
};

// FindListIndexByName: the first variable whose trimmed name equals the trimmed name, ignoring
// case; -1 when none. Looked up through the list's hash index.
class TqzvQDvarList : public platform::TNamedList<TqzvQDvar> {
public:
    // Name + " " + value; empty outside the list.
    QString GetFormatted(int index) const;
    // Deletes every variable whose trimmed name is empty.
    void RemoveEmptyRecords();
};

// Where the log of CurrentQDDataToLog goes: a view that shows an RTF document, replacing its content.
class IQDRichTextView {
public:
    virtual ~IQDRichTextView() = default;
    virtual void LoadRichText(const QString &rtfDocument) = 0;
};

class TQDdata {
public:
    TQDdata();
    TQDdata(const TQDdata &) = delete;
    TQDdata &operator=(const TQDdata &) = delete;

    void Clear();
    void ClearXYZs();
    void ClearLRAs();

    // --- general values -------------------------------------------------------------------------
    QString DataFile() const { return F_DataFile; }
    void SetDataFile(const QString &value) { F_DataFile = value; }
    QString Units() const { return F_GEN.Units; }
    // Upper-cased and trimmed; anything but "E" or "M" becomes "M".
    void SetUnits(const QString &value);
    QString PartNumber() const { return F_GEN.PartNumber; }
    void SetPartNumber(const QString &value) { F_GEN.PartNumber = value; }
    QString Comment1() const { return F_Comment1; }
    void SetComment1(const QString &value) { F_Comment1 = value; }
    QString Comment2() const { return F_Comment2; }
    void SetComment2(const QString &value) { F_Comment2 = value; }
    QString QDstxChar() const { return F_QDstx_char; }
    QString QDetxChar() const { return F_QDetx_char; }

    int Bends() const { return F_LRA.Bends; }
    void SetBends(int value);
    int BendsMaster() const { return FLRAmaster.Bends; }
    void SetBendsMaster(int value);
    int BendsAdjustments() const { return FLRAadjustments.Bends; }
    void SetBendsAdjustments(int value);
    int Points() const { return F_XYZ.Points; }
    // Clamped to 0..1002; the point errors follow the same count.
    void SetPoints(int value);

    TqzvQDvarList &PVarList() { return F_PvarList; }
    const TqzvQDvarList &PVarList() const { return F_PvarList; }
    TqzvQDvarList &MVarList() { return F_MvarList; }
    const TqzvQDvarList &MVarList() const { return F_MvarList; }
    TqzvQDvarList &IVarList() { return FIvarList; }
    const TqzvQDvarList &IVarList() const { return FIvarList; }
    QStringList &EVarList() { return F_EvarList; }
    const QStringList &EVarList() const { return F_EvarList; }
    QStringList &AMK4varList() { return F_MK4varList; }
    const QStringList &AMK4varList() const { return F_MK4varList; }

    bool IncludeQZVsection() const { return FIncludeQZVsection; }
    void SetIncludeQZVsection(bool value) { FIncludeQZVsection = value; }
    bool IncludeXYZErrorSection() const { return FIncludeXYZErrorSection; }
    void SetIncludeXYZErrorSection(bool value) { FIncludeXYZErrorSection = value; }
    bool TubeLoadPositionInProcessSection() const { return FTubeLoadPositionInProcessSection; }
    void SetTubeLoadPositionInProcessSection(bool value) { FTubeLoadPositionInProcessSection = value; }

    // --- variable lists -------------------------------------------------------------------------
    static void SetVariableIntoVARlist(TqzvQDvarList &varList, const QString &varName, const QString &varVal);
    static void ClearVariableFromVARlist(TqzvQDvarList &varList, const QString &varName);
    static QString GetVariableFromVARlist(const TqzvQDvarList &varList, const QString &varName);

    // --- typed variables (P list) ---------------------------------------------------------------
    long double TubeLength() const { return GetFloatVar(F_PvarList, u"TUBL"); }
    void SetTubeLength(long double v) { SetFloatVar(F_PvarList, u"TUBL", v, true); }
    long double Diameter() const { return GetFloatVar(F_PvarList, u"TBDI"); }
    void SetDiameter(long double v) { SetFloatVar(F_PvarList, u"TBDI", v, true); }
    bool Square() const;
    void SetSquare(bool value);
    long double Wall() const { return GetFloatVar(F_PvarList, u"TBWT"); }
    void SetWall(long double v) { SetFloatVar(F_PvarList, u"TBWT", v, true); }
    long double EndADiam() const { return GetFloatVar(F_PvarList, u"AEDI"); }
    void SetEndADiam(long double v) { SetFloatVar(F_PvarList, u"AEDI", v, true); }
    long double EndBDiam() const { return GetFloatVar(F_PvarList, u"BEDI"); }
    void SetEndBDiam(long double v) { SetFloatVar(F_PvarList, u"BEDI", v, true); }
    long double DefaultRadius() const { return GetFloatVar(F_PvarList, u"PRBR"); }
    void SetDefaultRadius(long double v) { SetFloatVar(F_PvarList, u"PRBR", v, true); }
    long double EndAOffset() const { return GetFloatVar(F_PvarList, u"AEOF"); }
    void SetEndAOffset(long double v) { SetFloatVar(F_PvarList, u"AEOF", v, false); }
    long double EndBOffset() const { return GetFloatVar(F_PvarList, u"BEOF"); }
    void SetEndBOffset(long double v) { SetFloatVar(F_PvarList, u"BEOF", v, false); }
    long double TubeElongationPercentage() const { return GetFloatVar(F_PvarList, u"TELO"); }
    void SetTubeElongationPercentage(long double v) { SetFloatVar(F_PvarList, u"TELO", v, true); }
    long double FixedSpringback() const { return GetFloatVar(F_PvarList, u"FSBK"); }
    void SetFixedSpringback(long double v) { SetFloatVar(F_PvarList, u"FSBK", v, true); }
    long double ProSpringback() const { return GetFloatVar(F_PvarList, u"PSBK"); }
    void SetProSpringback(long double v) { SetFloatVar(F_PvarList, u"PSBK", v, true); }
    int MirrorSwitch() const { return GetSwitchVar(u"MIRO"); }
    void SetMirrorSwitch(int v) { SetSwitchVar(u"MIRO", v); }
    int GenderSwitch() const { return GetSwitchVar(u"GEND"); }
    void SetGenderSwitch(int v) { SetSwitchVar(u"GEND", v); }
    QString DateTimeIdentifier() const { return GetVariableFromVARlist(F_PvarList, QStringLiteral("DTIM")); }
    void SetDateTimeIdentifier(const QString &v) { SetVariableIntoVARlist(F_PvarList, QStringLiteral("DTIM"), v); }
    QString GUIDidentifier() const { return GetVariableFromVARlist(F_PvarList, QStringLiteral("GUID")); }
    void SetGUIDidentifier(const QString &v) { SetVariableIntoVARlist(F_PvarList, QStringLiteral("GUID"), v); }
    // TLDP: in the P list when TubeLoadPositionInProcessSection, else in the M list.
    long double LoadPosition() const { return GetFloatVar(LoadPositionList(), u"TLDP"); }
    void SetLoadPosition(long double v) { SetFloatVar(LoadPositionList(), u"TLDP", v, true); }

    // --- typed variables (M list) ---------------------------------------------------------------
    long double DefaultRadius2() const { return GetFloatVar(F_MvarList, u"SMV5"); }
    void SetDefaultRadius2(long double v) { SetFloatVar(F_MvarList, u"SMV5", v, true); }
    long double DefaultRadius3() const { return GetFloatVar(F_MvarList, u"SMV4"); }
    void SetDefaultRadius3(long double v) { SetFloatVar(F_MvarList, u"SMV4", v, true); }
    long double Yminimum() const { return GetFloatVar(F_MvarList, u"CIN1"); }
    void SetYminimum(long double v) { SetFloatVar(F_MvarList, u"CIN1", v, true); }
    long double InterferenceZone1() const { return GetFloatVar(F_MvarList, u"F1L1"); }
    void SetInterferenceZone1(long double v) { SetFloatVar(F_MvarList, u"F1L1", v, true); }
    long double InterferenceZone2() const { return GetFloatVar(F_MvarList, u"F2L1"); }
    void SetInterferenceZone2(long double v) { SetFloatVar(F_MvarList, u"F2L1", v, true); }
    long double LoadOffset() const { return GetFloatVar(F_MvarList, u"SMV1"); }
    void SetLoadOffset(long double v) { SetFloatVar(F_MvarList, u"SMV1", v, true); }
    long double YposTolerance() const { return GetFloatVar(F_MvarList, u"CRTL"); }
    void SetYposTolerance(long double v) { SetFloatVar(F_MvarList, u"CRTL", v, true); }
    long double PDopencode() const { return GetFloatVar(F_MvarList, u"SMV3"); }
    void SetPDopencode(long double v) { SetFloatVar(F_MvarList, u"SMV3", v, true); }
    long double BoostDelay() const { return GetFloatVar(F_MvarList, u"SMV2"); }
    void SetBoostDelay(long double v) { SetFloatVar(F_MvarList, u"SMV2", v, true); }
    long double FixedSpringback2() const { return GetFloatVar(F_MvarList, u"SM11"); }
    void SetFixedSpringback2(long double v) { SetFloatVar(F_MvarList, u"SM11", v, true); }
    long double ProportionalSpringback2() const { return GetFloatVar(F_MvarList, u"SM12"); }
    void SetProportionalSpringback2(long double v) { SetFloatVar(F_MvarList, u"SM12", v, true); }
    long double TubeElongPercent2() const { return GetFloatVar(F_MvarList, u"SM13"); }
    void SetTubeElongPercent2(long double v) { SetFloatVar(F_MvarList, u"SM13", v, true); }
    long double TubeElongPercent3() const { return GetFloatVar(F_MvarList, u"SM14"); }
    void SetTubeElongPercent3(long double v) { SetFloatVar(F_MvarList, u"SM14", v, true); }
    long double FixedSpringback3() const { return GetFloatVar(F_MvarList, u"SM15"); }
    void SetFixedSpringback3(long double v) { SetFloatVar(F_MvarList, u"SM15", v, true); }
    long double ProportionalSpringback3() const { return GetFloatVar(F_MvarList, u"SM16"); }
    void SetProportionalSpringback3(long double v) { SetFloatVar(F_MvarList, u"SM16", v, true); }
    long double DieClearance1() const { return GetFloatVar(F_MvarList, u"SMV6"); }
    void SetDieClearance1(long double v) { SetFloatVar(F_MvarList, u"SMV6", v, true); }
    long double DieClearance2() const { return GetFloatVar(F_MvarList, u"SM17"); }
    void SetDieClearance2(long double v) { SetFloatVar(F_MvarList, u"SM17", v, true); }

    // --- typed variables (I list; negatives kept) -----------------------------------------------
    long double QualificationEnvelopeTolerance() const { return GetFloatVar(FIvarList, u"QETL"); }
    void SetQualificationEnvelopeTolerance(long double v) { SetFloatVar(FIvarList, u"QETL", v, false); }
    long double ALengthQualificationTolerance() const { return GetFloatVar(FIvarList, u"ALQT"); }
    void SetALengthQualificationTolerance(long double v) { SetFloatVar(FIvarList, u"ALQT", v, false); }
    long double BLengthQualificationTolerance() const { return GetFloatVar(FIvarList, u"BLQT"); }
    void SetBLengthQualificationTolerance(long double v) { SetFloatVar(FIvarList, u"BLQT", v, false); }
    long double AAngleQualificationTolerance() const { return GetFloatVar(FIvarList, u"AAQT"); }
    void SetAAngleQualificationTolerance(long double v) { SetFloatVar(FIvarList, u"AAQT", v, false); }
    long double BAngleQualificationTolerance() const { return GetFloatVar(FIvarList, u"BAQT"); }
    void SetBAngleQualificationTolerance(long double v) { SetFloatVar(FIvarList, u"BAQT", v, false); }

    // --- indexed variables (M list; an index below 1 is taken as 1) -----------------------------
    long double GetClampLength(int cRow) const;
    void SetClampLength(int cRow, long double eVal);
    long double GetClearanceFeed(int cRow) const;
    void SetClearanceFeed(int cRow, long double eVal);
    long double GetClearanceAngle(int cRow) const;
    void SetClearanceAngle(int cRow, long double eVal);
    // SM11.. for n = 1..; negatives kept.
    long double GetExtendedSetupVal(int cRow) const;
    void SetExtendedSetupVal(int cRow, long double eVal);

    // --- row and point accessors ----------------------------------------------------------------
    // An index below 1 throws std::out_of_range and changes nothing; one above the capacity
    // addresses the last row (1001) or point (1002).
    long double GetLength(int cRow) const { return F_LRA.Len[Row(cRow)]; }
    void SetLength(int cRow, long double v) { F_LRA.Len[Row(cRow)] = v; }
    long double GetRotate(int cRow) const { return F_LRA.Rot[Row(cRow)]; }
    void SetRotate(int cRow, long double v) { F_LRA.Rot[Row(cRow)] = v; }
    long double GetAngle(int cRow) const { return F_LRA.Ang[Row(cRow)]; }
    void SetAngle(int cRow, long double v) { F_LRA.Ang[Row(cRow)] = v; }
    long double GetRadius(int cRow) const { return F_LRA.Rad[Row(cRow)]; }
    void SetRadius(int cRow, long double v) { F_LRA.Rad[Row(cRow)] = NotNegative(v); }
    int GetVelL(int cRow) const { return F_LRA.VelL[Row(cRow)]; }
    void SetVelL(int cRow, int v) { F_LRA.VelL[Row(cRow)] = v < 0 ? 0 : v; }
    int GetVelR(int cRow) const { return F_LRA.VelR[Row(cRow)]; }
    void SetVelR(int cRow, int v) { F_LRA.VelR[Row(cRow)] = v < 0 ? 0 : v; }
    int GetVelA(int cRow) const { return F_LRA.VelA[Row(cRow)]; }
    void SetVelA(int cRow, int v) { F_LRA.VelA[Row(cRow)] = v < 0 ? 0 : v; }
    int GetFunL(int cRow) const { return F_LRA.FunL[Row(cRow)]; }
    void SetFunL(int cRow, int v) { F_LRA.FunL[Row(cRow)] = v < 0 ? 0 : v; }
    int GetFunR(int cRow) const { return F_LRA.FunR[Row(cRow)]; }
    void SetFunR(int cRow, int v) { F_LRA.FunR[Row(cRow)] = v < 0 ? 0 : v; }
    int GetFunA(int cRow) const { return F_LRA.FunA[Row(cRow)]; }
    void SetFunA(int cRow, int v) { F_LRA.FunA[Row(cRow)] = v < 0 ? 0 : v; }
    bool GetStopL(int cRow) const { return F_LRA.StpL[Row(cRow)]; }
    void SetStopL(int cRow, bool v) { F_LRA.StpL[Row(cRow)] = v; }
    bool GetStopR(int cRow) const { return F_LRA.StpR[Row(cRow)]; }
    void SetStopR(int cRow, bool v) { F_LRA.StpR[Row(cRow)] = v; }
    bool GetStopA(int cRow) const { return F_LRA.StpA[Row(cRow)]; }
    void SetStopA(int cRow, bool v) { F_LRA.StpA[Row(cRow)] = v; }

    long double GetLengthMaster(int cRow) const { return FLRAmaster.Len[Row(cRow)]; }
    void SetLengthMaster(int cRow, long double v) { FLRAmaster.Len[Row(cRow)] = v; }
    long double GetRotateMaster(int cRow) const { return FLRAmaster.Rot[Row(cRow)]; }
    void SetRotateMaster(int cRow, long double v) { FLRAmaster.Rot[Row(cRow)] = v; }
    long double GetAngleMaster(int cRow) const { return FLRAmaster.Ang[Row(cRow)]; }
    void SetAngleMaster(int cRow, long double v) { FLRAmaster.Ang[Row(cRow)] = v; }
    long double GetRadiusMaster(int cRow) const { return FLRAmaster.Rad[Row(cRow)]; }
    void SetRadiusMaster(int cRow, long double v) { FLRAmaster.Rad[Row(cRow)] = NotNegative(v); }

    long double GetLengthAdjustment(int cRow) const { return FLRAadjustments.Len[Row(cRow)]; }
    void SetLengthAdjustment(int cRow, long double v) { FLRAadjustments.Len[Row(cRow)] = v; }
    long double GetRotateAdjustment(int cRow) const { return FLRAadjustments.Rot[Row(cRow)]; }
    void SetRotateAdjustment(int cRow, long double v) { FLRAadjustments.Rot[Row(cRow)] = v; }
    long double GetAngleAdjustment(int cRow) const { return FLRAadjustments.Ang[Row(cRow)]; }
    void SetAngleAdjustment(int cRow, long double v) { FLRAadjustments.Ang[Row(cRow)] = v; }
    long double GetRadiusAdjustment(int cRow) const { return FLRAadjustments.Rad[Row(cRow)]; }
    void SetRadiusAdjustment(int cRow, long double v) { FLRAadjustments.Rad[Row(cRow)] = NotNegative(v); }

    long double GetTheoreticalArclen(int cRow) const { return F_ArcLen.TheoreticalLen[Row(cRow)]; }
    void SetTheoreticalArclen(int cRow, long double v) { F_ArcLen.TheoreticalLen[Row(cRow)] = v; }
    long double GetReducedArclen(int cRow) const { return F_ArcLen.ReducedLen[Row(cRow)]; }
    void SetReducedArclen(int cRow, long double v) { F_ArcLen.ReducedLen[Row(cRow)] = v; }
    long double GetOverbendArclen(int cRow) const { return F_ArcLen.OverbendLen[Row(cRow)]; }
    void SetOverbendArclen(int cRow, long double v) { F_ArcLen.OverbendLen[Row(cRow)] = v; }

    long double GetX(int cPoint) const { return F_XYZ.X[Point(cPoint)]; }
    void SetX(int cPoint, long double v) { F_XYZ.X[Point(cPoint)] = v; }
    long double GetY(int cPoint) const { return F_XYZ.Y[Point(cPoint)]; }
    void SetY(int cPoint, long double v) { F_XYZ.Y[Point(cPoint)] = v; }
    long double GetZ(int cPoint) const { return F_XYZ.Z[Point(cPoint)]; }
    void SetZ(int cPoint, long double v) { F_XYZ.Z[Point(cPoint)] = v; }
    long double GetXYZrad(int cPoint) const { return F_XYZ.Rad[Point(cPoint)]; }
    void SetXYZrad(int cPoint, long double v) { F_XYZ.Rad[Point(cPoint)] = NotNegative(v); }
    long double GetXerror(int cPoint) const { return F_XYZerror.X[Point(cPoint)]; }
    void SetXerror(int cPoint, long double v) { F_XYZerror.X[Point(cPoint)] = v; }
    long double GetYerror(int cPoint) const { return F_XYZerror.Y[Point(cPoint)]; }
    void SetYerror(int cPoint, long double v) { F_XYZerror.Y[Point(cPoint)] = v; }
    long double GetZerror(int cPoint) const { return F_XYZerror.Z[Point(cPoint)]; }
    void SetZerror(int cPoint, long double v) { F_XYZerror.Z[Point(cPoint)] = v; }

    // --- writer (qdwriter.cpp) ------------------------------------------------------------------
    // Fills fileData with the file's lines and appends the communication string to commString.
    bool BuildFileData(QStringList &fileData, QString &commString) const;
    // Writes the file text (Windows-1252, CR LF after every line) to DataFile through a save file;
    // false, with the old file left in place, when it cannot be written.
    bool SaveDataToQDFile() const;
    QString GetFileDataInString() const;
    // True when text holds an STX..ETX frame followed by the matching check character.
    static bool CheckTheSumXOR(QStringView text);
    // XOR of the text's UTF-16 code units; for a text with characters above U+00FF, the XOR of
    // its Windows-1252 bytes, so the result always fits one byte.
    static std::uint8_t XorCheckChar(QStringView text);
    static void AddFileLine(const QString &line, QStringList &fileData, QString &commString);

    // --- reader (qdreader.cpp) ------------------------------------------------------------------
    // Loads DataFile; false when it is missing, unreadable or empty, or when a value that must
    // read does not (what was stored before that line stays).
    bool LoadDataFromQDFile();
    bool ExtractFileData(const QStringList &fileData);
    // The lines of a file's text: CR LF, LF and CR each end a line; a final line end adds no line.
    static QStringList SplitFileText(const QString &text);
    static int SkipBlankLines(const QStringList &fileData, int a);
    // 1-based From; runs of sep count as one separator.
    static void NextLineWord(QStringView line, QChar sep, QString &word, int &from);

    // --- operations (qdops.cpp) -----------------------------------------------------------------
    void AssignFrom(const TQDdata &outsideVal);
    void ConvertAllLinearByFactor(long double eConvert);
    void ConvertToMetric();
    void ConvertToEnglish();
    int AdjacentBendFoundAt() const;
    // Merges bend iBend with iBend + 1; outside 1 <= iBend < Bends nothing changes and the result
    // is false.
    bool CombineBendAt(int iBend);
    // The model as an RTF document, one line per entry.
    QStringList BuildLogLines() const;
    void CurrentQDDataToLog(IQDRichTextView &log) const;
    // Writes the file text in a scrambled form (no key, no secrecy: each UTF-16 code unit becomes
    // its code plus a fixed offset, the numbers joined by a fixed separator) to DataFile.
    // False when the file cannot be written.
    bool SaveDataToScrambled() const;
    static QString UnscrambleText(QStringView scrambled, bool &ok);

private:
    static int Row(int cRow);
    static int Point(int cPoint);
    static long double NotNegative(long double v) { return v < 0 || v != v ? 0 : v; }

    static long double GetFloatVar(const TqzvQDvarList &list, QStringView name);
    static void SetFloatVar(TqzvQDvarList &list, QStringView name, long double value, bool negativeToZero);
    int GetSwitchVar(QStringView name) const;
    void SetSwitchVar(QStringView name, int value);
    TqzvQDvarList &LoadPositionList()
    {
        return FTubeLoadPositionInProcessSection ? F_PvarList : F_MvarList;
    }
    const TqzvQDvarList &LoadPositionList() const
    {
        return FTubeLoadPositionInProcessSection ? F_PvarList : F_MvarList;
    }

    enum class TVarSection { P, M, I };
    bool ReadVariableSection(const QStringList &fileData, int &i, int count, TVarSection kind);
    bool ReadTypedPVariable(const QString &name, const QString &value, bool &typed);

    TqzvQDvarList F_PvarList;
    TqzvQDvarList F_MvarList;
    TqzvQDvarList FIvarList;
    QStringList F_EvarList;
    QStringList F_MK4varList;
    QString F_QDstx_char;
    QString F_QDetx_char;
    QString F_DataFile;
    TQDGeneral F_GEN;
    TQDLRA F_LRA;
    TQDXYZ F_XYZ;
    TQDXYZ F_XYZerror;
    TQDLRA_MASTER FLRAmaster;
    TQDLRA_MASTER FLRAadjustments;
    TQDARCLEN F_ArcLen;
    QString F_Comment1;
    QString F_Comment2;
    bool FIncludeQZVsection = false;
    bool FIncludeXYZErrorSection = false;
    bool FTubeLoadPositionInProcessSection = false;
};

} // namespace pivora
