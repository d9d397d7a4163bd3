// Whole-model operations: copy, unit conversion, merging of adjacent bends, the RTF log and the
// scrambled save.
#include "pivora/formats/qddata.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/numberreaders.h"
#include "platform/textutil.h"

#include <QSaveFile>
#include <cmath>
#include <initializer_list>

namespace pivora {

// Copies the header fields, the P and M variable lists, the bend table, the arc lengths and the
// points from another model. SetBends and SetPoints run before their loops, so each loop covers
// this object's count as just taken from the source.
void TQDdata::AssignFrom(const TQDdata &outsideVal)
{
    SetDataFile(outsideVal.DataFile());
    SetUnits(outsideVal.Units());
    SetPartNumber(outsideVal.PartNumber());
    SetComment1(outsideVal.Comment1());
    SetComment2(outsideVal.Comment2());
    F_PvarList.AssignFrom(outsideVal.F_PvarList);
    SetBends(outsideVal.Bends());
    // Lengths and length velocities have one row more than there are bends, for the straight after
    // the last bend; the bend-only values stop at Bends(). Example: with 3 bends, lengths 1..4 are
    // copied and rotations 1..3.
    for (int i = 1; i <= Bends() + 1; ++i) {
        SetLength(i, outsideVal.GetLength(i));
        SetVelL(i, outsideVal.GetVelL(i));
        if (i <= Bends()) {
            SetRotate(i, outsideVal.GetRotate(i));
            SetVelR(i, outsideVal.GetVelR(i));
            SetAngle(i, outsideVal.GetAngle(i));
            SetVelA(i, outsideVal.GetVelA(i));
            SetRadius(i, outsideVal.GetRadius(i));
        }
    }
    for (int i = 1; i <= Bends(); ++i) {
        SetTheoreticalArclen(i, outsideVal.GetTheoreticalArclen(i));
        SetReducedArclen(i, outsideVal.GetReducedArclen(i));
        SetOverbendArclen(i, outsideVal.GetOverbendArclen(i));
    }
    SetPoints(outsideVal.Points());
    for (int i = 1; i <= Points(); ++i) {
        SetX(i, outsideVal.GetX(i));
        SetY(i, outsideVal.GetY(i));
        SetZ(i, outsideVal.GetZ(i));
        SetXYZrad(i, outsideVal.GetXYZrad(i));
    }
    F_MvarList.AssignFrom(outsideVal.F_MvarList);
}

// Multiplies every stored linear quantity by eConvert: the dimensions and tolerances in kLinear,
// clamp lengths and clearance feeds, lengths and radii, the three arc lengths per bend, and the
// point coordinates with their radius. Rotations, angles, velocities and counts stay as they are.
// Units() is not touched, so callers set it afterwards, as ConvertToMetric and ConvertToEnglish
// do.
void TQDdata::ConvertAllLinearByFactor(long double eConvert)
{
    using Getter = long double (TQDdata::*)() const;
    using Setter = void (TQDdata::*)(long double);
    // Getter and setter pairs called through member pointers, so one loop scales every dimension
    // in the same way.
    static const std::pair<Getter, Setter> kLinear[] = {
        {&TQDdata::TubeLength, &TQDdata::SetTubeLength},
        {&TQDdata::Diameter, &TQDdata::SetDiameter},
        {&TQDdata::Wall, &TQDdata::SetWall},
        {&TQDdata::EndADiam, &TQDdata::SetEndADiam},
        {&TQDdata::EndBDiam, &TQDdata::SetEndBDiam},
        {&TQDdata::DefaultRadius, &TQDdata::SetDefaultRadius},
        {&TQDdata::EndAOffset, &TQDdata::SetEndAOffset},
        {&TQDdata::EndBOffset, &TQDdata::SetEndBOffset},
        {&TQDdata::Yminimum, &TQDdata::SetYminimum},
        {&TQDdata::InterferenceZone1, &TQDdata::SetInterferenceZone1},
        {&TQDdata::InterferenceZone2, &TQDdata::SetInterferenceZone2},
        {&TQDdata::LoadPosition, &TQDdata::SetLoadPosition},
        {&TQDdata::LoadOffset, &TQDdata::SetLoadOffset},
        {&TQDdata::YposTolerance, &TQDdata::SetYposTolerance},
        {&TQDdata::QualificationEnvelopeTolerance, &TQDdata::SetQualificationEnvelopeTolerance},
        {&TQDdata::ALengthQualificationTolerance, &TQDdata::SetALengthQualificationTolerance},
        {&TQDdata::BLengthQualificationTolerance, &TQDdata::SetBLengthQualificationTolerance},
        {&TQDdata::AAngleQualificationTolerance, &TQDdata::SetAAngleQualificationTolerance},
        {&TQDdata::BAngleQualificationTolerance, &TQDdata::SetBAngleQualificationTolerance},
    };
    for (const auto &[get, set] : kLinear)
        (this->*set)(eConvert * (this->*get)());

    // Slots 1..9 of the clamp-length and clearance-feed values; only non-zero entries are
    // rewritten.
    for (int n = 1; n <= 9; ++n) {
        if (GetClampLength(n) != 0)
            SetClampLength(n, eConvert * GetClampLength(n));
        if (GetClearanceFeed(n) != 0)
            SetClearanceFeed(n, eConvert * GetClearanceFeed(n));
    }
    for (int i = 1; i <= Bends() + 1; ++i) {
        SetLength(i, eConvert * GetLength(i));
        if (i <= Bends())
            SetRadius(i, eConvert * GetRadius(i));
    }
    for (int i = 1; i <= Bends(); ++i) {
        SetTheoreticalArclen(i, eConvert * GetTheoreticalArclen(i));
        SetReducedArclen(i, eConvert * GetReducedArclen(i));
        SetOverbendArclen(i, eConvert * GetOverbendArclen(i));
    }
    for (int i = 1; i <= Points(); ++i) {
        SetX(i, eConvert * GetX(i));
        SetY(i, eConvert * GetY(i));
        SetZ(i, eConvert * GetZ(i));
        SetXYZrad(i, eConvert * GetXYZrad(i));
    }
}

// Returns at once when Units() is already "M", so a second call does not scale again. Otherwise
// every length is multiplied by 25.4; a 2 inch diameter becomes 50.8.
void TQDdata::ConvertToMetric()
{
    if (platform::SameText(Units(), u"M"))
        return;
    ConvertAllLinearByFactor(25.4L);
    SetUnits(QStringLiteral("M"));
}

void TQDdata::ConvertToEnglish()
{
    if (platform::SameText(Units(), u"E"))
        return;
    // The factor is 1/25.4, the inverse of the metric factor, so 50.8 mm becomes 2 inches.
    ConvertAllLinearByFactor(0.039370078740157480314L);
    SetUnits(QStringLiteral("E"));
}

// Looks for two bends with no straight and no rotation between them. L(j) is the straight ahead of
// bend j, so for j >= 2 it lies between bends j-1 and j. A straight of at most 0.01 with a
// rotation under 1 in magnitude marks the pair. The first bend's index j-1 is returned, which is a
// valid argument for CombineBendAt. Returns -1 when there are fewer than two bends or no such
// pair.
int TQDdata::AdjacentBendFoundAt() const
{
    if (Bends() < 2)
        return -1;
    for (int j = 2; j <= Bends(); ++j) {
        if (GetLength(j) <= 0.01L && std::fabs(GetRotate(j)) < 1)
            return j - 1;
    }
    return -1;
}

// Merges bend iBend+1 into bend iBend: their angles add, and the rows after them move up by one.
// This drops straight iBend+1 and the rotation of the removed bend. Valid indices are
// 1..Bends()-1; any other index returns false and changes nothing.
bool TQDdata::CombineBendAt(int iBend)
{
    const int bends = Bends();
    if (iBend < 1 || iBend >= bends)
        return false;
    SetAngle(iBend, GetAngle(iBend) + GetAngle(iBend + 1));
    // Example with 3 bends and iBend 1: A1 becomes A1+A2, L2 takes L3 and L3 takes L4, and row 2
    // takes rotation, angle and radius from row 3. Row 3 reads values past the last bend, but
    // SetBends(2) leaves it outside the table.
    for (int j = iBend + 1; j <= bends; ++j) {
        SetLength(j, GetLength(j + 1));
        // When the pair is the last two bends, only the lengths shift, because no bend row follows
        // the removed one.
        if (iBend + 1 != bends) {
            SetRotate(j, GetRotate(j + 1));
            SetAngle(j, GetAngle(j + 1));
            SetRadius(j, GetRadius(j + 1));
        }
    }
    SetBends(bends - 1);
    return true;
}

// --- log ---------------------------------------------------------------------------------------

namespace {

// RTF fragments: \fs16 is a size in half-points and \f3 selects the Arial entry of the font table.
// kRow also sets the tab stops, in twips, that the row cells line up on.
const QString kTitle = QStringLiteral("\\deflang1033\\pard\\plain\\f3\\fs16\\b ");
const QString kPar = QStringLiteral("\\par \\plain\\f3\\fs16 ");
const QString kField = QStringLiteral("\\par \\pard\\plain\\f3\\fs16 ");
const QString kRow = QStringLiteral(
    "\\par \\pard\\tx320\\tx570\\tx1500\\tx1700\\tx2600\\tx2850\\tx3700\\tx4100\\plain\\f3\\fs16 ");
const QString kTab = QStringLiteral("\\tab ");

// Backslash and braces would end or change the RTF group a text is inserted into.
QString RtfEscaped(const QString &text)
{
    // Each backslash or brace gets a backslash in front of it, so "a{b" becomes "a\{b".
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

// Three decimals with the separator of platform::NumberLocale(); for example, 25.4 gives 25.400.
QString Num(long double v) { return platform::FormatFloat(u"0.000", v, platform::NumberLocale()); }

} // namespace

// Builds an RTF document as a list of lines. It shows the data in the model's own units, then
// lengths and coordinates converted to the other unit. The brace opened by the first line is
// closed by the last line, "\par }".
QStringList TQDdata::BuildLogLines() const
{
    QStringList log;
    const int bends = Bends();
    const QString equals(55, u'=');
    // Any Units() value other than "E" is logged as millimetres.
    const bool english = Units() == u"E";

    log << QStringLiteral(
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
        "{\\f2\\fswiss\\fcharset1 MS Sans Serif;}{\\f3\\fswiss\\fprq2 Arial;}{\\f4\\froman\\fprq2 Times New Roman;}}");
    log << QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}");
    log << kTitle + equals << kPar << kTitle + QStringLiteral(" Bender Data ") << kPar << kTitle + equals << kPar
        << kPar;
    log << kTitle + QStringLiteral("-- QD Bender Data------------");

    // The header fields; factor scales the two linear ones, and the unit line appears only in the
    // first pass.
    auto fields = [&](long double factor, bool withUnit) {
        log << kField + QStringLiteral("Part Number: ") + RtfEscaped(PartNumber());
        if (withUnit)
            log << kField + (english ? QStringLiteral("Unit: Inch") : QStringLiteral("Unit: Millimeter"));
        log << kField + QStringLiteral("Bends: ") + QString::number(bends);
        log << kField + QStringLiteral("Tube Length: ") + Num(TubeLength() * factor);
        log << kField + QStringLiteral("Tube Diameter: ") + Num(Diameter() * factor);
    };
    // A tabbed row: its number, then the cells separated by tabs.
    auto row = [&](int i, std::initializer_list<QString> cells) {
        QString line = kRow + QString::number(i);
        for (const QString &cell : cells)
            line += kTab + cell;
        return line;
    };
    // One row per point with X, Y, Z and the point radius, all scaled by factor.
    auto points = [&](long double factor) {
        for (int i = 1; i <= Points(); ++i)
            log << row(i, {QStringLiteral("X"), Num(GetX(i) * factor), QStringLiteral("Y"), Num(GetY(i) * factor),
                           QStringLiteral("Z"), Num(GetZ(i) * factor), QStringLiteral("Rad"),
                           Num(GetXYZrad(i) * factor)});
        log << kPar;
    };
    auto bendRows = [&](long double factor, const QString &lastSuffix) {
        for (int i = 1; i <= bends; ++i)
            log << row(i, {QStringLiteral("L"), Num(GetLength(i) * factor), QStringLiteral("R"), Num(GetRotate(i)),
                           QStringLiteral("A"), Num(GetAngle(i)), QStringLiteral("Rad"), Num(GetRadius(i) * factor)});
        // The last row holds only the straight after the last bend; lastSuffix is appended to that
        // row's length.
        log << row(bends + 1, {QStringLiteral("L"), Num(GetLength(bends + 1) * factor) + lastSuffix});
        log << kPar;
    };
    // Velocity, stop or function rows: value(axis, row) gives the text of one axis' entry.
    auto axisRows = [&](const QString &kind, auto value) {
        for (int i = 1; i <= bends; ++i)
            log << row(i, {QStringLiteral("L ") + kind + u' ' + value(0, i), QStringLiteral("R ") + kind + u' ' + value(1, i),
                           QStringLiteral("A ") + kind + u' ' + value(2, i)});
        log << row(bends + 1, {QStringLiteral("L ") + kind + u' ' + value(0, bends + 1)});
        log << kPar;
    };
    using IntGetter = int (TQDdata::*)(int) const;
    using BoolGetter = bool (TQDdata::*)(int) const;
    // Indexed by axis as axisRows calls value: 0 for L, 1 for R, 2 for A.
    const IntGetter vel[] = {&TQDdata::GetVelL, &TQDdata::GetVelR, &TQDdata::GetVelA};
    const BoolGetter stop[] = {&TQDdata::GetStopL, &TQDdata::GetStopR, &TQDdata::GetStopA};
    const IntGetter fun[] = {&TQDdata::GetFunL, &TQDdata::GetFunR, &TQDdata::GetFunA};

    fields(1, true);
    log << kPar;
    points(1);
    bendRows(1, QString());
    axisRows(QStringLiteral("Velocity"), [&](int axis, int i) { return QString::number((this->*vel[axis])(i)); });
    axisRows(QStringLiteral("Stop"), [&](int axis, int i) { return qd::BoolToOnOff((this->*stop[axis])(i)); });
    axisRows(QStringLiteral("Function"), [&](int axis, int i) { return QString::number((this->*fun[axis])(i)); });

    log << kPar;
    // For English data the factor 25.4 turns inches into millimetres. Otherwise it is 1/25.4, so a
    // length of 254 logs as 10.000.
    long double factor = 25.4L;
    if (!english) {
        log << kTitle + QStringLiteral("-- Same Data Converted to Inches -------------");
        factor = 1.0L / 25.4L;
    } else {
        log << kTitle + QStringLiteral("-- Same Data Converted to Millimeters -------------");
    }
    fields(factor, false);
    points(factor);
    // The converted pass repeats no velocity, stop or function rows. In bendRows, rotation and
    // angle are never scaled, because they are not lengths.
    bendRows(factor, QStringLiteral("  "));

    log << kPar << kTitle + QStringLiteral("-- End of data------------") << kPar << kPar << QStringLiteral("\\par }");
    return log;
}

// Joins the lines with CRLF into one string and passes it to the view as rich text.
void TQDdata::CurrentQDDataToLog(IQDRichTextView &log) const
{
    QString text;
    for (const QString &line : BuildLogLines()) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    log.LoadRichText(text);
}

// --- scrambled save ----------------------------------------------------------------------------

namespace {

// Constants of the scrambled form. It hides nothing: anyone can undo it without a key.
constexpr int kScrambleOffset = 7;
constexpr QChar kScrambleSeparator = u'/';

} // namespace

// Builds the same text as the QD file. Each UTF-16 unit becomes its code plus kScrambleOffset in
// decimal, and the units are joined by '/'. For example, "A\r\n" gives "72/20/17". Only digits,
// '/', CR and LF remain, so toLatin1 loses nothing. An empty DataFile() or a failed open returns
// false. QSaveFile replaces the target only on commit, so a short write leaves the old file in
// place.
bool TQDdata::SaveDataToScrambled() const
{
    QStringList lines;
    QString comm;
    BuildFileData(lines, comm);
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    QString scrambled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            scrambled += kScrambleSeparator;
        scrambled += QString::number(text[i].unicode() + kScrambleOffset);
    }
    scrambled += QStringLiteral("\r\n");

    QSaveFile file(DataFile());
    if (DataFile().isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = scrambled.toLatin1();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Reverses SaveDataToScrambled: "72/73" gives "AB". Text that is empty after trimming is valid and
// yields an empty string with ok true. Each part must be an integer from kScrambleOffset to
// 0xFFFF+kScrambleOffset, so that subtracting the offset fits one UTF-16 unit. The first bad part
// returns an empty string with ok false.
QString TQDdata::UnscrambleText(QStringView scrambled, bool &ok)
{
    ok = false;
    QString out;
    const QString body = platform::Trim(scrambled);
    if (body.isEmpty()) {
        ok = true;
        return out;
    }
    for (const QStringView part : QStringView(body).split(kScrambleSeparator)) {
        int code = 0;
        if (!platform::TryReadInt(part, code) || code < kScrambleOffset || code > 0xFFFF + kScrambleOffset)
            return QString();
        out += QChar(static_cast<char16_t>(code - kScrambleOffset));
    }
    ok = true;
    return out;
}

} // namespace pivora
