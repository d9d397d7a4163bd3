// The key filter of the viewer's numeric edit boxes: digits, "-", one decimal separator,
// Backspace and Enter pass; other characters are refused with a beep; a control that is not an
// edit box swallows every character.
#pragma once

#include <QChar>
#include <QObject>

class QLineEdit;

namespace lumetra {

// The edit-box test: the line edits the filter works on.
QLineEdit *AsEditBox(QObject *control);

// Key codes the filter gives back in place of the key.
inline constexpr char16_t kKeySwallowed = 0;
inline constexpr char16_t kKeyRefused = 7;

// Filters one typed character for Control. Key becomes kKeySwallowed when Control is no edit
// box, kKeyRefused when the character is not accepted. A "." or the locale's separator becomes
// the locale's separator, refused when the text outside the selection already holds one. For an
// accepted printable character the selection is removed first and the caret left where it
// began, so the character replaces the selection in place.
void NumericKeyFilter(QObject *control, QChar &key);

// Installed on line edits (or any control, which then swallows characters): runs
// NumericKeyFilter on every typed character and inserts what it lets through.
class TNumericKeyFilter final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace lumetra
