// The notes box of the main window: a plain-text edit whose lines are the part's note lines. Long
// lines entering it are broken as the part's note lines are (pivora/part/notelines.h).
#pragma once

#include "pivora/part/notelines.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace pivora {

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
