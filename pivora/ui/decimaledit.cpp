#include "pivora/ui/decimaledit.h"

#include "platform/numberreaders.h"

#include <QLineEdit>

namespace pivora {

TDecimalEdit::TDecimalEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    // The value the edit held when the user began typing is the one a refused text gives way to:
    // values taken from texts on the way (with keyboard tracking) do not count. The line edit
    // tells of an edit before the spin box reads the new text, and of the change after it. A
    // value the program sets meanwhile (the spin box puts its text in silently) starts the typing
    // afresh.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!F_Typing || value() != F_ValueTyped)
            F_ValueBeforeTyping = value();
        F_Typing = true;
    });
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { F_ValueTyped = value(); });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { F_Typing = false; });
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

void TDecimalEdit::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    F_Typing = false;
}

} // namespace pivora
