// The full reader of QD files: every section the writer writes except the master and adjustment
// rows. Counts are clamped to the model's capacity and every section ends at the end of the file,
// so no input can overrun the model or keep the reader going.
#include "pivora/formats/qddata.h"

#include "platform/codepage.h"
#include "platform/numberreaders.h"
#include "platform/textutil.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <limits>

namespace pivora {

namespace {

// Name and value of a variable line. Four-character names are the line's first four characters
// and the value the rest of the line text (starting with the separating blank); when the fifth
// character is not a blank the name is longer (CLL10, SM100) and runs to the first blank.
void VariableNameValue(const QString &stored, QString &name, QString &value)
{
    const QString lineText = platform::Trim(stored);
    // The fifth-character test looks at the untrimmed line. Examples: "CLL10 5" gives name CLL10
    // and value " 5"; "TUBL 100" gives name TUBL and value " 100".
    if (stored.size() >= 5 && stored[4].unicode() > 32) {
        qsizetype p = 0;
        while (p < lineText.size() && lineText[p].unicode() > 32)
            ++p;
        name = lineText.left(p).toUpper();
        value = lineText.mid(p);
    } else {
        name = platform::Trim(QStringView(stored).left(4)).toUpper();
        value = lineText.mid(4);
    }
}

// True, False (any case) or a number, non-zero meaning true; an empty text counts as "0", as
// for the model's other numbers.
bool TryTextToBoolean(QStringView text, bool &value)
{
    if (platform::Trim(text).isEmpty()) {
        value = false;
        return true;
    }
    return platform::TryReadBoolean(text, value);
}

int LineCount(const QStringList &fileData)
{
    // Clamped to the int range, so the int line indices used throughout cannot overflow on a huge
    // list.
    return static_cast<int>(std::min<qsizetype>(fileData.size(), std::numeric_limits<int>::max()));
}

} // namespace

// Splits at CR, LF or CRLF, and a CRLF counts as one break. Empty lines between breaks are kept,
// but a final break adds no empty line: "a\r\n\r\nb\n" gives "a", "", "b". Empty text gives an
// empty list.
QStringList TQDdata::SplitFileText(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Returns the index of the first non-blank line at or after a; a negative a starts at 0. With no
// such line it returns the line count, which callers treat as end of file.
int TQDdata::SkipBlankLines(const QStringList &fileData, int a)
{
    const int count = LineCount(fileData);
    for (int i = std::max(a, 0); i < count; ++i) {
        if (!platform::Trim(fileData[i]).isEmpty())
            return i;
    }
    return count;
}

// from is a 1-based position that is moved past the word and its separators. Example: in "1.5  20
// 0", from 1 gives "1.5" and from becomes 6; then "20" with from 9; then "0" with from 10.
void TQDdata::NextLineWord(QStringView line, QChar sep, QString &word, int &from)
{
    if (from <= 0)
        from = 1;
    const qsizetype len = line.size();
    // Once past the end, every call gives an empty word, so a short row reads its missing fields
    // as empty text.
    if (len == 0 || from > len) {
        word.clear();
        return;
    }
    const qsizetype begin = from - 1;
    const qsizetype p = line.indexOf(sep, begin);
    if (p < 0) {
        word = platform::Trim(line.mid(begin));
        from = static_cast<int>(std::min<qsizetype>(len + 1, std::numeric_limits<int>::max()));
        return;
    }
    word = platform::Trim(line.mid(begin, p - begin));
    qsizetype q = p;
    // A run of separators is skipped as one, so two blanks between values produce no empty word.
    while (q + 1 < len && line[q + 1] == sep)
        ++q;
    from = static_cast<int>(std::min<qsizetype>(q + 2, std::numeric_limits<int>::max()));
}

// Returns false for an empty file name, a missing or unopenable file, a read error or an
// exception. Otherwise the bytes are decoded, split into lines and parsed, and ExtractFileData's
// result is returned.
bool TQDdata::LoadDataFromQDFile()
{
    try {
        QFile file(DataFile());
        if (DataFile().isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        return ExtractFileData(SplitFileText(platform::DecodeTextFile(bytes)));
    } catch (const std::exception &) {
        return false;
    }
}

// Sets a P variable directly on the model when its name is a typed field. typed reports whether
// the name matched; any other name is left for the caller's list. The result is false only when a
// TBSQ value is not readable as a boolean.
bool TQDdata::ReadTypedPVariable(const QString &name, const QString &value, bool &typed)
{
    struct FloatVar {
        const char16_t *name;
        void (TQDdata::*setter)(long double);
    };
    static const FloatVar kFloats[] = {
        {u"TUBL", &TQDdata::SetTubeLength}, {u"TBDI", &TQDdata::SetDiameter},
        {u"TBWT", &TQDdata::SetWall},       {u"AEDI", &TQDdata::SetEndADiam},
        {u"BEDI", &TQDdata::SetEndBDiam},   {u"PRBR", &TQDdata::SetDefaultRadius},
        {u"TELO", &TQDdata::SetTubeElongationPercentage},
        {u"FSBK", &TQDdata::SetFixedSpringback},
        {u"PSBK", &TQDdata::SetProSpringback},
        {u"AEOF", &TQDdata::SetEndAOffset}, {u"BEOF", &TQDdata::SetEndBOffset},
        {u"TLDP", &TQDdata::SetLoadPosition},
    };
    typed = true;
    for (const FloatVar &f : kFloats) {
        if (platform::SameText(name, QStringView(f.name))) {
            (this->*f.setter)(qd::StrToFloatAnySeparator(value));
            return true;
        }
    }
    if (platform::SameText(name, u"TBSQ")) {
        bool flag = false;
        if (!TryTextToBoolean(value, flag))
            return false;
        SetSquare(flag);
        return true;
    }
    if (platform::SameText(name, u"DTIM")) {
        SetDateTimeIdentifier(platform::Trim(value));
        return true;
    }
    if (platform::SameText(name, u"GUID")) {
        SetGUIDidentifier(platform::Trim(value));
        return true;
    }
    typed = false;
    return true;
}

bool TQDdata::ReadVariableSection(const QStringList &fileData, int &i, int count, TVarSection kind)
{
    TqzvQDvarList &list = kind == TVarSection::P ? F_PvarList : kind == TVarSection::M ? F_MvarList : FIvarList;
    const int lines = LineCount(fileData);
    for (int k = 0; k < count; ++k) {
        i = SkipBlankLines(fileData, i + 1);
        if (i >= lines)
            return true;
        QString name, value;
        VariableNameValue(fileData[i], name, value);
        bool typed = false;
        if (kind == TVarSection::P) {
            if (!ReadTypedPVariable(name, value, typed))
                return false;
        } else if (kind == TVarSection::M && platform::SameText(name, u"TLDP")) {
            SetLoadPosition(qd::StrToFloatAnySeparator(value));
            typed = true;
        }
        if (!typed)
            SetVariableIntoVARlist(list, name, platform::Trim(value));
    }
    return true;
}

// Clears the model, then walks the lines once and dispatches on the trimmed first five characters;
// unknown heads are skipped. Each section moves i past its own rows. Returns false for empty
// input, an unreadable or negative variable count, an unreadable row count other than in $qzv1, or
// an unreadable radius in a bend or point row.
bool TQDdata::ExtractFileData(const QStringList &fileData)
{
    Clear();
    const int lines = LineCount(fileData);
    if (lines == 0)
        return false;

    for (int i = 0; i < lines; ++i) {
        const QString &stored = fileData[i];
        const QString head = platform::Trim(QStringView(stored).left(5));
        const QString lineText = platform::Trim(stored);
        // headerValue is the trimmed text after the first five characters of the trimmed line, so
        // "$pnum  AB-12 " gives "AB-12". A bare header has no value.
        const bool hasValue = lineText.size() > 5;
        const QString headerValue = hasValue ? platform::Trim(QStringView(lineText).mid(5)) : QString();
        auto is = [&](QStringView tag) { return platform::SameText(head, tag); };

        if (head == u"$spin") {
            if (hasValue)
                SetComment1(headerValue);
        } else if (head == u"$spi2") {
            if (hasValue)
                SetComment2(headerValue);
        } else if (head == u"$pnum") {
            if (hasValue)
                SetPartNumber(headerValue);
        } else if (is(u"$unit")) {
            if (hasValue)
                SetUnits(headerValue);
        } else if (is(u"$pvar") || is(u"$mvar") || is(u"$ivar")) {
            int count = 0;
            // A header without a count reads zero lines.
            if (hasValue && (!qd::TryTextToInteger(headerValue, count) || count < 0))
                return false;
            const TVarSection kind = is(u"$pvar") ? TVarSection::P : is(u"$mvar") ? TVarSection::M : TVarSection::I;
            if (!ReadVariableSection(fileData, i, count, kind))
                return false;
        } else if (is(u"$evar") || is(u"$amk4")) {
            // Keeps every non-blank line, trimmed, up to the end of the file. i ends at the line
            // count, so the outer loop stops.
            QStringList &list = is(u"$evar") ? F_EvarList : F_MK4varList;
            list.clear();
            for (++i; i < lines; ++i) {
                const QString t = platform::Trim(fileData[i]);
                if (!t.isEmpty())
                    list.append(t);
            }
        } else if (is(u"$clra") || is(u"$mxyz") || is(u"$exyz") || is(u"$qzv1")) {
            if (!hasValue)
                continue;
            int count = 0;
            const bool countRead = qd::TryTextToInteger(headerValue, count);
            int rows = 0;
            enum class TRows { Bender, Points, Errors, ArcLengths } kind;
            // An unreadable or non-positive $qzv1 count skips only the header line. Its rows then
            // pass through the outer loop as unknown lines.
            if (is(u"$qzv1")) {
                if (!countRead || count <= 0)
                    continue;
                kind = TRows::ArcLengths;
                // Capped at kQDMaxRows, independently of Bends().
                rows = std::min(count, kQDMaxRows);
            } else {
                if (!countRead)
                    return false;
                if (is(u"$clra")) {
                    kind = TRows::Bender;
                    // The row count is read back from Bends() or Points() after setting, so the
                    // loop uses the count the model kept.
                    SetBends(count);
                    rows = Bends() + 1;
                } else {
                    kind = is(u"$mxyz") ? TRows::Points : TRows::Errors;
                    SetPoints(count);
                    rows = Points();
                }
            }
            for (int j = 1; j <= rows; ++j) {
                i = SkipBlankLines(fileData, i + 1);
                if (i >= lines)
                    break;
                const QString rowText = platform::Trim(fileData[i]);
                int from = 1;
                QString w;
                // word() gives the next blank-separated word of the row, or an empty word once the
                // row runs out. integer() gives 0 for unreadable text.
                auto word = [&]() -> const QString & {
                    NextLineWord(rowText, u' ', w, from);
                    return w;
                };
                auto integer = [&]() {
                    int v = 0;
                    qd::TryTextToInt(word(), v);
                    return v;
                };
                long double v = 0;
                switch (kind) {
                // Each axis group is value, velocity, stop, function. Rows past the last bend hold
                // only the length group. The radius must be readable, or the whole load fails.
                case TRows::Bender:
                    SetLength(j, qd::StrToFloatAnySeparator(word()));
                    SetVelL(j, integer());
                    SetStopL(j, qd::TextToBool(word()));
                    SetFunL(j, integer());
                    if (j <= Bends()) {
                        SetRotate(j, qd::StrToFloatAnySeparator(word()));
                        SetVelR(j, integer());
                        SetStopR(j, qd::TextToBool(word()));
                        SetFunR(j, integer());
                        SetAngle(j, qd::StrToFloatAnySeparator(word()));
                        SetVelA(j, integer());
                        SetStopA(j, qd::TextToBool(word()));
                        SetFunA(j, integer());
                        if (!qd::TryTextToFloat(word(), v))
                            return false;
                        SetRadius(j, v);
                    }
                    break;
                case TRows::Points:
                    SetX(j, qd::StrToFloatAnySeparator(word()));
                    SetY(j, qd::StrToFloatAnySeparator(word()));
                    SetZ(j, qd::StrToFloatAnySeparator(word()));
                    if (!qd::TryTextToFloat(word(), v))
                        return false;
                    SetXYZrad(j, v);
                    break;
                case TRows::Errors:
                    SetXerror(j, qd::StrToFloatAnySeparator(word()));
                    SetYerror(j, qd::StrToFloatAnySeparator(word()));
                    SetZerror(j, qd::StrToFloatAnySeparator(word()));
                    break;
                // An unreadable arc length is stored as 0 instead of failing the load.
                case TRows::ArcLengths: {
                    long double arc[3] = {0, 0, 0};
                    for (long double &a : arc) {
                        if (!qd::TryTextToFloat(word(), a))
                            a = 0;
                    }
                    SetTheoreticalArclen(j, arc[0]);
                    SetReducedArclen(j, arc[1]);
                    SetOverbendArclen(j, arc[2]);
                    break;
                }
                }
            }
        }
    }
    return true;
}

} // namespace pivora
