#include "lumetra/tube/qdreader.h"

#include "lumetra/util/unitutil.h"

#include "platform/codepage.h"
#include "platform/numberreaders.h"
#include "platform/numbers.h"
#include "platform/textutil.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

namespace lumetra {

namespace {

// The lines of a file's text: CR LF, LF and CR each end a line; a final line end adds no line.
QStringList SplitFileText(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Next blank-separated word from the 1-based position From; runs of blanks count as one.
QString NextWord(QStringView line, int &from)
{
    if (from <= 0)
        from = 1;
    const qsizetype len = line.size();
    if (len == 0 || from > len)
        return QString();
    const qsizetype begin = from - 1;
    const qsizetype p = line.indexOf(u' ', begin);
    if (p < 0) {
        from = static_cast<int>(std::min<qsizetype>(len + 1, std::numeric_limits<int>::max()));
        return platform::Trim(line.mid(begin));
    }
    qsizetype q = p;
    while (q + 1 < len && line[q + 1] == u' ')
        ++q;
    from = static_cast<int>(std::min<qsizetype>(q + 2, std::numeric_limits<int>::max()));
    return platform::Trim(line.mid(begin, p - begin));
}

// The rest of the line from the 1-based position From, trimmed.
QString RestOfLine(QStringView line, int from)
{
    if (from <= 0)
        from = 1;
    if (from > line.size())
        return QString();
    return platform::Trim(line.mid(from - 1));
}

// A coordinate, radius, length or diameter: a number within the range of the doubles the tube is
// built with.
bool ReadTubeNumber(QStringView text, long double &value)
{
    return platform::TryReadFloat(text, value) && std::fabs(value) <= std::numeric_limits<double>::max();
}

// X, Y, Z and, from the rest of the line after the third word, the radius of a point row; false
// when any of them does not read.
bool ReadPointWords(const QString &lineText, std::array<long double, 4> &values)
{
    int from = 1;
    for (int k = 0; k < 3; ++k)
        if (!ReadTubeNumber(NextWord(lineText, from), values[static_cast<size_t>(k)]))
            return false;
    return ReadTubeNumber(RestOfLine(lineText, from), values[3]);
}

// Name and value of a variable line, as the full reader takes them: four-character names from the
// line's first four characters with the value after them (starting with the separating blank);
// when the fifth character is not a blank the name runs to the first blank (CLL10, SM100).
void VariableNameValue(const QString &stored, QString &name, QString &value)
{
    const QString lineText = platform::Trim(stored);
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

QString FormatFloat8(long double value) { return platform::FormatFloatC(u"0.00000000", value); }

void SetVariable(TqzvQDvarList &list, const QString &name, const QString &value)
{
    const int index = list.FindListIndexByName(name);
    if (index >= 0) {
        list.Objects(index)->SetValue(value);
        return;
    }
    TqzvQDvar *v = list.Objects(list.Add());
    v->SetName(name);
    v->SetValue(value);
}

void ClearVariable(TqzvQDvarList &list, const QString &name) { list.Delete(list.FindListIndexByName(name)); }

int LineCount(const QStringList &fileData)
{
    return static_cast<int>(std::min<qsizetype>(fileData.size(), std::numeric_limits<int>::max()));
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString TqzvQDvarList::GetFormatted(int index) const
{
    if (!InRange(index))
        return QString();
    return Objects(index)->Name() + u' ' + Objects(index)->Value();
}

// ---------------------------------------------------------------------------------------------

TQDdata::TQDdata()
    : F_Len(kQDViewMaxRows + 1), F_Rot(kQDViewMaxRows + 1), F_Ang(kQDViewMaxRows + 1), F_Rad(kQDViewMaxRows + 1),
      F_VelL(kQDViewMaxRows + 1), F_VelR(kQDViewMaxRows + 1), F_VelA(kQDViewMaxRows + 1),
      F_X(kQDViewMaxPoints + 1), F_Y(kQDViewMaxPoints + 1), F_Z(kQDViewMaxPoints + 1), F_PRad(kQDViewMaxPoints + 1)
{
    Clear();
}

void TQDdata::Clear()
{
    F_Units = QStringLiteral("M");
    F_PartNumber.clear();
    F_PvarList.Clear();
    F_MvarList.Clear();
    F_EvarList.clear();
    SetTubeLength(0);
    SetDiameter(0);
    SetSquare(false);
    F_Bends = 1;
    F_Points = 0;
    F_PointsInFile = 0;
    for (auto *v : {&F_Len, &F_Rot, &F_Ang, &F_Rad, &F_X, &F_Y, &F_Z, &F_PRad})
        std::fill(v->begin(), v->end(), 0.0L);
    for (auto *v : {&F_VelL, &F_VelR, &F_VelA})
        std::fill(v->begin(), v->end(), 0);
}

int TQDdata::Row(int cRow)
{
    if (cRow < 1)
        throw std::out_of_range("QD row index below 1");
    return std::min(cRow, kQDViewMaxRows);
}

int TQDdata::Point(int cPoint)
{
    if (cPoint < 1)
        throw std::out_of_range("QD point index below 1");
    return std::min(cPoint, kQDViewMaxPoints);
}

void TQDdata::SetUnits(const QString &value)
{
    F_Units = platform::Trim(value).toUpper() == u"E" ? QStringLiteral("E") : QStringLiteral("M");
}

void TQDdata::SetTubeLength(long double value)
{
    F_TubeLength = value > 0 ? value : 0;
    if (F_TubeLength > 0)
        SetVariable(F_PvarList, QStringLiteral("TUBL"), FormatFloat8(F_TubeLength));
    else
        ClearVariable(F_PvarList, QStringLiteral("TUBL"));
}

void TQDdata::SetDiameter(long double value)
{
    F_Diameter = value > 0 ? value : 0;
    if (F_Diameter > 0)
        SetVariable(F_PvarList, QStringLiteral("TBDI"), FormatFloat8(F_Diameter));
    else
        ClearVariable(F_PvarList, QStringLiteral("TBDI"));
}

void TQDdata::SetSquare(bool value)
{
    F_Square = value;
    if (value)
        SetVariable(F_PvarList, QStringLiteral("TBSQ"), QStringLiteral("1"));
    else
        ClearVariable(F_PvarList, QStringLiteral("TBSQ"));
}

bool TQDdata::LoadDataFromQDFile()
{
    try {
        QFile file(F_DataFile);
        if (F_DataFile.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        return ExtractFileData(SplitFileText(platform::DecodeTextFile(bytes)));
    } catch (const std::exception &) {
        return false;
    }
}

bool TQDdata::ReadVariableSection(const QStringList &fileData, int &i, int count, bool processSection)
{
    TqzvQDvarList &list = processSection ? F_PvarList : F_MvarList;
    const int lines = LineCount(fileData);
    // A negative count reads variables to the end of the file.
    for (int k = 0; count < 0 || k < count; ++k) {
        if (i + 1 >= lines)
            return true;
        ++i;
        QString name, value;
        VariableNameValue(fileData[i], name, value);
        if (processSection && (name == u"TUBL" || name == u"TBDI")) {
            long double v = 0;
            if (!ReadTubeNumber(value, v))
                return false;
            if (name == u"TUBL")
                SetTubeLength(v);
            else
                SetDiameter(v);
        } else if (processSection && name == u"TBSQ") {
            bool flag = false;
            if (!platform::TryReadBoolean(value, flag))
                return false;
            SetSquare(flag);
        } else {
            SetVariable(list, name, value);
        }
    }
    return true;
}

bool TQDdata::ReadBenderRow(const QString &lineText, int j, bool lastRow)
{
    int from = 1;
    long double f = 0;
    int n = 0;
    if (!platform::TryReadFloat(NextWord(lineText, from), f))
        return false;
    F_Len[Row(j)] = f;
    if (lastRow)
        return true;
    auto readFloat = [&](std::vector<long double> &target, bool notNegative) {
        if (!platform::TryReadFloat(NextWord(lineText, from), f))
            return false;
        target[Row(j)] = notNegative && f < 0 ? 0 : f;
        return true;
    };
    auto readVelocity = [&](std::vector<int> &target) {
        if (!TryTextToInt(NextWord(lineText, from), n))
            return false;
        target[Row(j)] = std::max(n, 0);
        return true;
    };
    auto skip = [&]() { NextWord(lineText, from); };
    if (!readVelocity(F_VelL))
        return false;
    skip();
    skip();
    if (!readFloat(F_Rot, false) || !readVelocity(F_VelR))
        return false;
    skip();
    skip();
    if (!readFloat(F_Ang, true) || !readVelocity(F_VelA))
        return false;
    skip();
    skip();
    if (!platform::TryReadFloat(RestOfLine(lineText, from), f))
        return false;
    F_Rad[Row(j)] = f < 0 ? 0 : f;
    return true;
}

bool TQDdata::ReadPointRow(const QString &lineText, int j)
{
    // A row that does not read in full stores nothing: it is not a point of the tube.
    std::array<long double, 4> v{};
    if (!ReadPointWords(lineText, v))
        return false;
    F_X[Point(j)] = v[0];
    F_Y[Point(j)] = v[1];
    F_Z[Point(j)] = v[2];
    F_PRad[Point(j)] = v[3] < 0 ? 0 : v[3];
    return true;
}

// The point rows after the header line i. Points counts the rows read, so a file that ends early
// or a row that does not read leaves the points read before it; the rows beyond the 52 kept are
// counted while they read as points, and are left to the main loop as ordinary lines.
bool TQDdata::ReadPointSection(const QStringList &fileData, int &i, int declared)
{
    const int lines = LineCount(fileData);
    const int kept = std::min(declared, kQDViewMaxPoints);
    for (int j = 1; j <= kept && i + 1 < lines; ++j) {
        ++i;
        if (!ReadPointRow(platform::Trim(fileData[i]), j))
            return false;
        F_Points = j;
        F_PointsInFile = j;
    }
    if (F_Points < kept)
        return true;
    std::array<long double, 4> v{};
    for (int k = i + 1; k < lines && F_PointsInFile < declared; ++k) {
        if (!ReadPointWords(platform::Trim(fileData[k]), v))
            break;
        ++F_PointsInFile;
    }
    return true;
}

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
        const bool hasValue = lineText.size() > 5;
        const QString headerValue = hasValue ? platform::Trim(QStringView(lineText).mid(5)) : QString();
        auto is = [&](QStringView tag) { return platform::SameText(head, tag); };

        if (head == u"$pnum") {
            if (hasValue)
                F_PartNumber = headerValue;
        } else if (is(u"$unit")) {
            if (hasValue)
                SetUnits(headerValue);
        } else if (is(u"$pvar") || is(u"$mvar")) {
            int count = 0;
            if (hasValue && !TryTextToInt(headerValue, count))
                return false;
            if (!ReadVariableSection(fileData, i, count, is(u"$pvar")))
                return false;
        } else if (is(u"$evar")) {
            F_EvarList.clear();
            for (++i; i < lines; ++i) {
                const QString t = platform::Trim(fileData[i]);
                if (i == lines - 1 && t.isEmpty())
                    break;
                F_EvarList.append(t);
            }
        } else if (is(u"$clra")) {
            int count = 0;
            if (!TryTextToInt(headerValue, count))
                return false;
            if (count > kQDViewMaxBends || count < 0)
                count = kQDViewMaxBends;
            F_Bends = count;
            for (int j = 1; j <= count + 1 && i + 1 < lines; ++j) {
                ++i;
                if (!ReadBenderRow(platform::Trim(fileData[i]), j, j == count + 1))
                    return false;
            }
        } else if (is(u"$mxyz")) {
            int count = 0;
            if (!TryTextToInt(headerValue, count))
                return false;
            F_Points = 0;
            F_PointsInFile = 0;
            // A negative count stands for as many as the model keeps.
            if (!ReadPointSection(fileData, i, count < 0 ? kQDViewMaxPoints : count))
                return false;
        }
    }
    return true;
}

} // namespace lumetra
