// The value the on-screen keyboard edits, with its own caret: the keys act on this, and the edit
// box only shows it.
#pragma once

#include <QString>

namespace lumetra {

class TKeyboardText {
public:
    const QString &Text() const { return F_Text; }
    int CaretPos() const { return F_CaretPos; }
    bool ReplaceOnFirstKey() const { return F_ReplaceOnFirstKey; }
    void SetReplaceOnFirstKey(bool on) { F_ReplaceOnFirstKey = on; }

    // The text with the caret at its end.
    void SetText(const QString &text);
    // The text with the caret kept where it is (within the text).
    void ReplaceText(const QString &text);
    // The text and caret as the user left them in the edit itself.
    void Adopt(const QString &text, int caretPos);

    // The first key after opening replaces the whole text; then S goes in at the caret.
    void InsertText(const QString &s);
    // Removes the character before the caret; does not end the replace-on-first-key state.
    void DeleteBeforeCaret();
    void CaretLeft();
    void CaretRight();
    void ClearText();

private:
    QString F_Text;
    int F_CaretPos = 0;
    bool F_ReplaceOnFirstKey = true;
};

} // namespace lumetra
