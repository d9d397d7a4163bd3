// The part's note lines as a plain-text notes box holds them.
//
// A text layout's cost grows with the square of a line's length: one line of a few hundred
// thousand characters holds a window for seconds to minutes while it is laid out. So a note line
// longer than kMaxNoteLineLength enters the notes (from a file, the settings or a paste) broken
// into several lines, at the last blank of a piece when there is one in its second half, else at
// the limit. No character is lost: the pieces together are the line.
#pragma once

#include <QStringList>

namespace pivora {

inline constexpr qsizetype kMaxNoteLineLength = 1000;

QStringList BreakLongNoteLines(const QStringList &lines, qsizetype maxLength = kMaxNoteLineLength);

// The lines a plain-text box shows after it was given Lines: long lines broken, CR LF, CR, the
// paragraph separator and the two frame marks (U+FDD0, U+FDD1) starting new lines, and no lines
// at all for an empty text.
QStringList NoteLinesAsShown(const QStringList &lines);

} // namespace pivora
