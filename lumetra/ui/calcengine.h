// The calculator's arithmetic: a four-function calculator with percent, square root, reciprocal
// and one memory register, driven key by key. The display text is what the calculator shows.
#pragma once

#include <QChar>
#include <QString>

namespace lumetra {

class TCalcEngine {
public:
    static constexpr int kMaxTyped = 32;

    // Each key; false when the calculation failed (division by zero, a result or display that is
    // no finite number): the caller shows the error and then Clear().
    void Digit(int digit);
    void Point();
    void PlusMinus();
    void Backspace();
    void ClearEntry();               // "CE"
    void Clear();                    // "C"
    bool Operator(const QString &caption); // "/", "*", "-", "+", "%", "sqrt", "1/x", "="
    bool MemoryStore();              // "MS"
    bool MemoryAdd();                // "M+"
    void MemoryClear();              // "MC"
    void MemoryRecall();             // "MR"

    void ShowInDisplay(const QString &text) { F_DisplayText = text; }
    const QString &DisplayText() const { return F_DisplayText; }
    int EntryState() const { return F_EntryState; }
    QChar PendingOp() const { return F_PendingOp; }
    long double Accumulator() const { return F_Accumulator; }
    bool IsNegative() const { return F_IsNegative; }
    long double MemoryValue() const { return F_MemoryValue; }
    // "Value Stored in Memory: " and the memory's value.
    QString MemoryLabel() const;

private:
    bool ReadDisplay(long double &value) const;

    int F_EntryState = 0;
    QChar F_PendingOp;
    long double F_Accumulator = 0;
    bool F_IsNegative = false;
    QString F_DisplayText;
    long double F_MemoryValue = 0;
};

} // namespace lumetra
