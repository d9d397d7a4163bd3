// The decimal edits of the calculator (diameter, cut length, split angle, conversion factor): a
// spin box that reads what is typed with the project's number reader, in every locale ("." or the
// locale's separator as the decimal point, group separators never read), and shows its value with
// the locale's separator; more decimals than it shows are rounded off. A text that reads, within
// the range, is the edit's value at once, while it is typed. A text that does not read, or reads
// outside the range, takes no value; once it is finished (Enter, a step, leaving the edit, hiding
// or closing it, its window losing the activation) the edit gives way to the value it held before
// the text was typed, without announcing that value as a change, and says TypingRefused. Either
// way the typing is over then (TypingEnded), also where a menu opened over the edit took its focus.
// A command that runs while the edit keeps its focus finishes the text itself (FinishTyping).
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

    // Finishes the text being typed now, as leaving the edit does: a text that takes a value is
    // taken and shown as the edit shows its values, one that takes none gives way to the value
    // from before the typing (TypingRefused). Then the typing is over (TypingEnded). Commands
    // that read what the edit gives call it first, also where they leave the focus in the edit.
    // Nothing happens while no text is being typed.
    void FinishTyping();

signals:
    // The user began to type a text: its first change since the edit last showed its value.
    void TypingStarted();
    // A typed text that takes no value was finished; the edit shows its value from before the
    // typing again. Whoever took the values read on the way puts back its own value from when the
    // typing started: the edit holds it only rounded to the places it shows.
    void TypingRefused();
    // The typing TypingStarted began is over: its text was finished and taken, or refused (after
    // TypingRefused).
    void TypingEnded();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The whole text reads as a number: Value takes it.
    static bool ReadsAsNumber(const QString &text, double &value);
    // A text that takes no value gives way to the value from before the typing; false for one
    // that takes a value.
    bool GiveWay();
    // The typing is over; TypingEnded when one was open.
    void EndTyping();
    bool F_Typing = false;     // the text was edited since the edit last showed its value
    double F_ValueTyped = 0;   // the value after the user's last edit of the text
    double F_ValueBeforeTyping = 0;
};

} // namespace pivora
