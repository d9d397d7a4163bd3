#include "pivora/ui/decimaledit.h"

#include "platform/numberreaders.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace pivora {

TDecimalEdit::TDecimalEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    // The value the edit held when the user began typing is the one a refused text gives way to:
    // values taken from texts on the way (with keyboard tracking) do not count. The line edit
    // tells of an edit before the spin box reads the new text, and of the change after it. A
    // value the program sets meanwhile (the spin box puts its text in silently) starts the typing
    // afresh.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (F_Typing && value() == F_ValueTyped)
            return;
        F_ValueBeforeTyping = value();
        F_Typing = true;
        emit TypingStarted();
    });
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { F_ValueTyped = value(); });
    connect(this, &QAbstractSpinBox::editingFinished, this, &TDecimalEdit::EndTyping);
}

bool TDecimalEdit::ReadsAsNumber(const QString &text, double &value)
{
    return platform::TryReadDouble(text, value);
}

QValidator::State TDecimalEdit::validate(QString &input, int &) const
{
    // Any text may be typed on the way to a number; only one that reads, within the range, is a
    // value.
    double value = 0;
    if (ReadsAsNumber(input, value) && value >= minimum() && value <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

double TDecimalEdit::valueFromText(const QString &text) const
{
    // Rounded to the places the edit shows, as a value set from the program is.
    double value = 0;
    if (!ReadsAsNumber(text, value))
        return F_ValueBeforeTyping;
    return QString::number(value, 'f', decimals()).toDouble();
}

void TDecimalEdit::fixup(QString &input) const
{
    // Called for a text that is no value (it does not read, or lies outside the range).
    input = textFromValue(F_ValueBeforeTyping);
}

bool TDecimalEdit::GiveWay()
{
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    if (validate(text, pos) == QValidator::Acceptable)
        return false;
    {
        // The spin box would announce the value it falls back to as the user's.
        const QSignalBlocker quiet(this);
        setValue(F_Typing ? F_ValueBeforeTyping : value());
    }
    emit TypingRefused();
    EndTyping();
    return true;
}

void TDecimalEdit::FinishTyping()
{
    if (!F_Typing)
        return;
    if (GiveWay())
        return;
    // What leaving the edit does with a text that takes a value: the spin box reads it once more
    // (a value read on the way is the edit's already) and shows it in its own form.
    interpretText();
    emit editingFinished();
}

void TDecimalEdit::EndTyping()
{
    if (std::exchange(F_Typing, false))
        emit TypingEnded();
}

bool TDecimalEdit::event(QEvent *event)
{
    // The spin box finishes the text on these (on Enter and a step too, below): one that takes no
    // value gives way first, so the spin box finds nothing left to finish. The typing is over
    // after them, whether or not the spin box says editingFinished (this Qt says it for every
    // focus lost, to a menu opened over the edit too).
    bool finishes = false;
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Close:
        finishes = true;
        break;
    case QEvent::ActivationChange:
        finishes = !isActiveWindow();
        break;
    default:
        break;
    }
    if (finishes)
        GiveWay();
    const bool handled = QDoubleSpinBox::event(event);
    if (finishes)
        EndTyping();
    return handled;
}

void TDecimalEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !GiveWay()) {
        QDoubleSpinBox::keyPressEvent(event);
        return;
    }
    // Enter announces the value even when it did not change: here it is the value from before,
    // so only the end of the editing is told.
    {
        const QSignalBlocker quiet(this);
        QDoubleSpinBox::keyPressEvent(event);
    }
    emit editingFinished();
}

void TDecimalEdit::stepBy(int steps)
{
    // On a text that takes no value the spin box gives way instead of stepping.
    if (GiveWay())
        selectAll();
    else
        QDoubleSpinBox::stepBy(steps);
    EndTyping();
}

} // namespace pivora
