// Undo history and change tracking over texts of the part: the stack holds the texts of the
// states for undo, the comparison copy the data text as last loaded or saved. Snapshots and the
// changed test compare the texts themselves, so two different states can never look alike; what
// a text holds (for undo the part leaves out the calculated points) is the caller's choice.
#pragma once

#include "pivora/model/stringstore.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pivora {

class TUndoHistory {
public:
    // Pushes the text when it differs from the top of the stack (or the stack is empty).
    // Returns true when a snapshot was taken.
    bool TakeUndoSnapshot(const QString &currentText);

    // The text to restore for an undo, or nothing when fewer than two texts are stacked.
    // When the current text is the top, the top is dropped first; the restored text stays as the
    // new top, so undoing back to the oldest state and then editing before the next snapshot
    // still comes back to it. What counts as saved does not change.
    std::optional<QString> UndoLastChange(const QString &currentText);
    // After an undo: the restored state as the part now holds it (loading may write a text
    // differently), so the next snapshot finds it on top and the next undo steps past it.
    void RestoredAs(const QString &currentText);

    // True while an undo is possible (the "Undo Last Change" item is enabled).
    bool CanUndo() const { return F_Stack.ObjectCount() > 1; }
    int Depth() const { return F_Stack.ObjectCount(); }
    // The stacked texts, oldest first.
    QStringList Texts() const;
    void ClearUndo() { F_Stack.Clear(); }

    // The comparison copy: the text as last loaded or saved.
    void RememberSavedData(const QString &text) { F_Comparison = text; }
    const QString &ComparisonText() const { return F_Comparison; }
    // True when the current text differs from the comparison copy.
    bool DataChanged(const QString &currentText) const { return currentText != F_Comparison; }

private:
    TStringStoreList F_Stack;
    QString F_Comparison;
};

} // namespace pivora
