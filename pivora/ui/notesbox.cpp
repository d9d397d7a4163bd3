#include "pivora/ui/notesbox.h"

#include <QMimeData>
#include <QTextBlock>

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

QStringList TNotesBox::NoteLines() const
{
    QStringList lines;
    if (document()->isEmpty())
        return lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

void TNotesBox::SetNoteLines(const QStringList &lines) { setPlainText(BreakLongNoteLines(lines).join(u'\n')); }

void TNotesBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    insertPlainText(BreakLongNoteLines(text.split(u'\n')).join(u'\n'));
}

} // namespace pivora
