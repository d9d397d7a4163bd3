// The notes box of the main window: a plain-text edit whose lines are the part's note lines.
//
// The text layout's cost grows with the square of a line's length: one line of a few hundred
// thousand characters holds the window for seconds to minutes while the box lays it out. So a note
// line longer than kMaxNoteLineLength enters the box (from a file, the settings or a paste) broken
// into several lines, at the last blank of a piece when there is one in its second half, else at
// the limit. No character is lost: the pieces together are the line.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace pivora {

inline constexpr qsizetype kMaxNoteLineLength = 1000;

QStringList BreakLongNoteLines(const QStringList &lines, qsizetype maxLength = kMaxNoteLineLength);

class TNotesBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNotesBox(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

    // The lines of the box (none when it is empty).
    QStringList NoteLines() const;
    void SetNoteLines(const QStringList &lines);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace pivora
