/*
 * Converts between the box's text and a list of note lines, breaking long lines with
 * BreakLongNoteLines both when lines are set and when text is pasted or dropped in.
 */
#include "pivora/ui/notesbox.h"

#include <QMimeData>
#include <QTextBlock>

namespace pivora {

QStringList TNotesBox::NoteLines() const
{
    QStringList lines;
    // An empty document still has one block, so this check returns no lines instead of one empty
    // line.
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
    // Windows line ends are turned into '\n' first and lone '\r' next, so the split gives one
    // entry per line with no stray '\r'.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    insertPlainText(BreakLongNoteLines(text.split(u'\n')).join(u'\n'));
}

} // namespace pivora
