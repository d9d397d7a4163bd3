/*
 * Edits the keyboard's value and its caret. SetText, ReplaceText and Adopt load a text, each
 * placing the caret differently, while InsertText, DeleteBeforeCaret, the caret moves and
 * ClearText act for the keys. Each call leaves the caret between 0 and the text's length. The
 * replace-on-first-key flag is cleared by the first insert or caret move and set again only
 * through SetReplaceOnFirstKey.
 */
#include "lumetra/ui/keyboardtext.h"

#include <algorithm>

namespace lumetra {

void TKeyboardText::SetText(const QString &text)
{
    F_Text = text;
    F_CaretPos = static_cast<int>(text.size());
}

void TKeyboardText::ReplaceText(const QString &text)
{
    F_Text = text;
    // Caret 5 with the new text "ab" becomes 2.
    F_CaretPos = std::min(F_CaretPos, static_cast<int>(text.size()));
}

void TKeyboardText::Adopt(const QString &text, int caretPos)
{
    F_Text = text;
    F_CaretPos = std::clamp(caretPos, 0, static_cast<int>(text.size()));
}

void TKeyboardText::InsertText(const QString &s)
{
    if (F_ReplaceOnFirstKey) {
        F_Text.clear();
        F_CaretPos = 0;
        F_ReplaceOnFirstKey = false;
    }
    F_Text.insert(std::min(F_CaretPos, static_cast<int>(F_Text.size())), s);
    // Inserting "xy" into "abc" at caret 1 gives "axybc" with the caret at 3.
    F_CaretPos = std::min(F_CaretPos + static_cast<int>(s.size()), static_cast<int>(F_Text.size()));
}

void TKeyboardText::DeleteBeforeCaret()
{
    if (F_Text.isEmpty())
        return;
    const int length = static_cast<int>(F_Text.size());
    // Caret 0 removes nothing; "abc" with caret 2 loses the 'b', giving "ac" with the caret at 1,
    // and a caret at the end chops the last character.
    if (F_CaretPos > 0 && F_CaretPos < length)
        F_Text.remove(F_CaretPos - 1, 1);
    else if (F_CaretPos >= length)
        F_Text.chop(1);
    if (F_CaretPos > 0)
        --F_CaretPos;
}

void TKeyboardText::CaretLeft()
{
    F_ReplaceOnFirstKey = false;
    if (F_CaretPos > 0)
        --F_CaretPos;
}

void TKeyboardText::CaretRight()
{
    F_ReplaceOnFirstKey = false;
    if (F_CaretPos < F_Text.size())
        ++F_CaretPos;
}

void TKeyboardText::ClearText()
{
    F_Text.clear();
    F_CaretPos = 0;
}

} // namespace lumetra
