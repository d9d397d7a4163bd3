/*
 * Decides what each typed character does in a numeric edit box and carries it out.
 * NumericKeyFilter rewrites the key in place: to a swallowed or refused code, to the locale
 * separator, or left as it is. For accepted printable keys it first removes the edit's selection.
 * TNumericKeyFilter's eventFilter turns those outcomes into swallowing the key, beeping, letting
 * the edit handle Backspace and Enter, or inserting the character itself.
 */
#include "lumetra/ui/numerickeyfilter.h"

#include "lumetra/ui/typednumbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace lumetra {

namespace {

// Control characters as they arrive in a key event's text, compared with the key's code.
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

bool IsSeparatorKey(QChar key) { return key == u'.' || key == LocaleDecimalSeparator(); }

bool HoldsSeparator(const QString &text)
{
    return text.contains(u'.') || text.contains(LocaleDecimalSeparator());
}

} // namespace

QLineEdit *AsEditBox(QObject *control) { return qobject_cast<QLineEdit *>(control); }

void NumericKeyFilter(QObject *control, QChar &key)
{
    QLineEdit *edit = AsEditBox(control);
    if (!edit) {
        key = QChar(kKeySwallowed);
        return;
    }
    const char16_t code = key.unicode();
    const bool accepted = code == kBackspace || code == kEnter || key == u'-' || (code >= u'0' && code <= u'9')
                          || IsSeparatorKey(key);
    if (!accepted) {
        key = QChar(kKeyRefused);
        return;
    }
    if (code == kBackspace || code == kEnter)
        return; // the edit's own handling: Backspace takes the selection, Enter leaves the text
    // The selection goes before the separator test, so with ".5" selected in "1.5" a new separator
    // is accepted.
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        QString text = edit->text();
        text.remove(start, edit->selectedText().size());
        edit->setText(text);
        edit->setCursorPosition(start);
    }
    // With "," as the locale separator, typing "." yields ","; a second separator is refused.
    if (IsSeparatorKey(key)) {
        if (HoldsSeparator(edit->text()))
            key = QChar(kKeyRefused);
        else
            key = LocaleDecimalSeparator();
    }
}

bool TNumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are filtered; every other event goes to the base handling.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QString text = keyEvent->text();
    // Keys without a character (arrows, Home, Tab and Escape for the dialog) are not filtered.
    if (text.size() != 1 || keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab
        || keyEvent->key() == Qt::Key_Escape)
        return false;
    QChar key = text.at(0);
    NumericKeyFilter(watched, key);
    // Swallowed keys are eaten silently, with no beep.
    if (key == QChar(kKeySwallowed))
        return true;
    if (key == QChar(kKeyRefused)) {
        QApplication::beep();
        return true;
    }
    // Returning false lets the edit's own key handling act on these keys.
    if (key.unicode() == kBackspace || key.unicode() == kEnter)
        return false;
    // The key is consumed even when the edit is read-only, so nothing is typed there.
    if (QLineEdit *edit = AsEditBox(watched))
        if (!edit->isReadOnly())
            edit->insert(QString(key));
    return true;
}

} // namespace lumetra
