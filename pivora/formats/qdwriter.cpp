// The QD file text and the communication string for a bender control.
//
// Every line goes into both: the file's line list and the communication string (lines joined by
// LF). The string is framed by STX and ETX plus an XOR check character after the main sections;
// the arc-length section and the closing empty line follow outside the frame.
#include "pivora/formats/qddata.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/textutil.h"


namespace pivora {

namespace {

constexpr QChar kSTX(2);
constexpr QChar kETX(3);

QString F(long double v) { return qd::FormatQDFloat(v); }
QString I(int v) { return QString::number(v); }

} // namespace

void TQDdata::AddFileLine(const QString &line, QStringList &fileData, QString &commString)
{
    // No value may carry a line break into the file: it would add a line or a section.
    const QString single = qd::SingleLine(line);
    commString += single;
    commString += u'\n';
    fileData.append(single);
}

std::uint8_t TQDdata::XorCheckChar(QStringView text)
{
    char16_t x = 0;
    for (QChar c : text)
        x ^= c.unicode();
    if (x <= 0xFF) {
        bool wide = false;
        for (QChar c : text)
            wide = wide || c.unicode() > 0xFF;
        if (!wide)
            return static_cast<std::uint8_t>(x);
    }
    // Characters above U+00FF: the check runs over the bytes the text is sent as.
    std::uint8_t b = 0;
    for (char c : platform::EncodeWindows1252(text))
        b ^= static_cast<std::uint8_t>(c);
    return b;
}

bool TQDdata::BuildFileData(QStringList &fileData, QString &commString) const
{
    fileData.clear();
    auto add = [&](const QString &line) { AddFileLine(line, fileData, commString); };

    add(QString());
    add(QStringLiteral("$pnum ") + PartNumber());
    if (!platform::Trim(Comment1()).isEmpty()) {
        add(QString());
        add(QStringLiteral("$spin ") + Comment1());
    }
    if (!platform::Trim(Comment2()).isEmpty()) {
        add(QString());
        add(QStringLiteral("$spi2 ") + Comment2());
    }
    add(QString());
    add(QStringLiteral("$unit ") + Units());
    add(QString());

    const int n = Points();
    if (n > 0) {
        add(QStringLiteral("$mxyz ") + I(n));
        for (int i = 1; i <= n; ++i)
            add(F(GetX(i)) + u' ' + F(GetY(i)) + u' ' + F(GetZ(i)) + u' ' + F(GetXYZrad(i)));
        add(QString());
        if (IncludeXYZErrorSection()) {
            add(QStringLiteral("$exyz ") + I(n));
            for (int i = 1; i <= n; ++i)
                add(F(GetXerror(i)) + u' ' + F(GetYerror(i)) + u' ' + F(GetZerror(i)));
            add(QString());
        }
    }

    const int m = BendsMaster();
    if (m > 0) {
        add(QStringLiteral("$mlra ") + I(m));
        for (int i = 1; i <= m + 1; ++i) {
            QString row = F(GetLengthMaster(i));
            if (i <= m)
                row += u' ' + F(GetRotateMaster(i)) + u' ' + F(GetAngleMaster(i)) + u' ' + F(GetRadiusMaster(i));
            add(row);
        }
        add(QString());
    }

    const int a = BendsAdjustments();
    if (a > 0) {
        for (const long double sign : {1.0L, -1.0L}) {
            add((sign > 0 ? QStringLiteral("$alra ") : QStringLiteral("$elra ")) + I(a));
            for (int i = 1; i <= a + 1; ++i) {
                QString row = F(sign * GetLengthAdjustment(i));
                if (i <= a)
                    row += u' ' + F(sign * GetRotateAdjustment(i)) + u' ' + F(sign * GetAngleAdjustment(i));
                add(row);
            }
            add(QString());
        }
    }

    const int b = Bends();
    add(QStringLiteral("$clra ") + I(b));
    for (int i = 1; i <= b + 1; ++i) {
        QString row = F(GetLength(i)) + u' ' + I(GetVelL(i)) + u' ' + qd::BoolToDigit(GetStopL(i)) + u' ' + I(GetFunL(i));
        if (i <= b) {
            row += u' ' + F(GetRotate(i)) + u' ' + I(GetVelR(i)) + u' ' + qd::BoolToDigit(GetStopR(i)) + u' ' +
                   I(GetFunR(i));
            row += u' ' + F(GetAngle(i)) + u' ' + I(GetVelA(i)) + u' ' + qd::BoolToDigit(GetStopA(i)) + u' ' +
                   I(GetFunA(i));
            row += u' ' + F(GetRadius(i));
        }
        add(row);
    }
    add(QString());

    const std::pair<const TqzvQDvarList *, QString> sections[] = {
        {&PVarList(), QStringLiteral("$pvar ")},
        {&MVarList(), QStringLiteral("$mvar ")},
        {&IVarList(), QStringLiteral("$ivar ")},
    };
    for (const auto &[list, tag] : sections) {
        if (list->ObjectCount() == 0)
            continue;
        add(tag + I(list->ObjectCount()));
        for (int k = 0; k < list->ObjectCount(); ++k)
            add(list->GetFormatted(k));
        add(QString());
    }

    // E lines get their own section line so the reader gives them back as E lines and none of
    // them can be taken for a section of its own.
    if (!EVarList().isEmpty()) {
        add(QStringLiteral("$evar"));
        for (const QString &line : EVarList())
            add(line);
    }
    if (!AMK4varList().isEmpty()) {
        add(QStringLiteral("$amk4"));
        for (const QString &line : AMK4varList())
            add(line);
    }

    const std::uint8_t check = XorCheckChar(commString);
    commString = kSTX + commString + kETX + QChar(check);

    if (IncludeQZVsection()) {
        add(QStringLiteral("$qzv1 ") + I(b));
        for (int i = 1; i <= b; ++i)
            add(F(GetTheoreticalArclen(i)) + u' ' + F(GetReducedArclen(i)) + u' ' + F(GetOverbendArclen(i)));
    }
    add(QString());
    return true;
}

bool TQDdata::SaveDataToQDFile() const
{
    QStringList lines;
    QString comm;
    BuildFileData(lines, comm);
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return platform::WriteFileAtomically(DataFile(), platform::EncodeWindows1252(text));
}

QString TQDdata::GetFileDataInString() const
{
    QStringList lines;
    QString comm;
    BuildFileData(lines, comm);
    return comm;
}

bool TQDdata::CheckTheSumXOR(QStringView text)
{
    if (text.isEmpty())
        return false;
    qsizetype start = -1, end = -1, check = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character right after the frame end is the check character whatever its code,
        // so a check value of 2 or 3 is not taken for another STX or ETX.
        const QChar c = text[i];
        if (end >= 0 && i == end + 1) {
            check = i;
            break;
        }
        if (c == kSTX)
            start = i;
        else if (c == kETX)
            end = i;
    }
    if (start < 0 || end < 0 || check < 0 || !(start <= end && end <= check))
        return false;
    return text[check].unicode() == XorCheckChar(text.mid(start + 1, end - start - 1));
}

} // namespace pivora
