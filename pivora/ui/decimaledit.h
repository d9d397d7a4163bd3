// The decimal edits of the calculator (diameter, cut length, split angle, conversion factor): a
// spin box that reads what is typed with the project's number reader, in every locale ("." or the
// locale's separator as the decimal point, group separators never read), and shows its value with
// the locale's separator; more decimals than it shows are rounded off. A text that does not read,
// or reads outside the range, takes no value; once the edit is finished (Enter, leaving it) it
// gives way to the value the edit held before the text was typed.
#pragma once

#include <QDoubleSpinBox>

namespace pivora {

class TDecimalEdit final : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TDecimalEdit(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

private:
    // The whole text reads as a number: Value takes it.
    static bool ReadsAsNumber(const QString &text, double &value);
    bool F_Typing = false;     // the text was edited since the edit last showed its value
    double F_ValueTyped = 0;   // the value after the user's last edit of the text
    double F_ValueBeforeTyping = 0;
};

} // namespace pivora
