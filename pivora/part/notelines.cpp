#include "pivora/part/notelines.h"

namespace pivora {

QStringList BreakLongNoteLines(const QStringList &lines, qsizetype maxLength)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        QStringView rest(line);
        while (rest.size() > maxLength) {
            qsizetype cut = maxLength;
            const qsizetype blank = rest.left(maxLength).lastIndexOf(u' ');
            if (blank >= maxLength / 2)
                cut = blank + 1; // the blank stays at the end of its piece
            else if (rest[cut - 1].isHighSurrogate())
                --cut; // never split a character in two
            result.append(rest.left(cut).toString());
            rest = rest.mid(cut);
        }
        result.append(rest.toString());
    }
    return result;
}

QStringList NoteLinesAsShown(const QStringList &lines)
{
    QString text = BreakLongNoteLines(lines).join(u'\n');
    if (text.isEmpty())
        return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // The marks a text document takes as the start or end of a frame end a line as well.
    for (const QChar mark : {QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
        text.replace(mark, u'\n');
    return text.split(u'\n');
}

} // namespace pivora
