/*
 * Keeps the calculator's state between key presses: the display text, an entry state (0 when the
 * next digit starts a new number, 1 while one is being typed), an accumulator with its pending
 * operator, a sign flag and one memory value. Digit, Point, PlusMinus and Backspace edit the text.
 * Operator reads it back, applies the pending operator to the accumulator, stores the new operator
 * and writes the result into the display. A failing Operator or memory key returns false with the
 * accumulator and memory unchanged.
 */
#include "lumetra/ui/calcengine.h"

#include "lumetra/ui/typednumbers.h"

#include <cmath>

namespace lumetra {

namespace {

QString ShowResult(long double value) { return ShowTypedNumber(u"0.0000", value); }

// The general form of a number: 15 significant digits, without trailing zeros, with the locale's
// separator; from an exponent of 15 up or below -4 as a mantissa, "E" and the exponent ("1E20",
// "1.5E-7"). A value that shows as zero has no minus sign.
QString GeneralNumber(long double value)
{
    // For example, 1e20 comes back as "1e+20" and becomes "1E20"; 1.5e-07 becomes "1.5E-7",
    // because toInt drops the sign and leading zeros.
    QString text = QString::number(static_cast<double>(value), 'g', 15);
    if (text == u"-0")
        return QStringLiteral("0");
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0)
        text = text.left(e) + u'E' + QString::number(text.mid(e + 1).toInt());
    return text.replace(u'.', LocaleDecimalSeparator());
}

} // namespace

bool TCalcEngine::ReadDisplay(long double &value) const
{
    // Text that parses to infinity or NaN counts as unreadable.
    return TryReadTypedNumber(F_DisplayText, value) && std::isfinite(value);
}

void TCalcEngine::Digit(int digit)
{
    const QString d = QString::number(digit);
    // The first digit after a result replaces the display and resets the sign.
    if (F_EntryState == 0) {
        F_EntryState = 1;
        F_IsNegative = false;
        F_DisplayText = d;
    } else if (F_DisplayText.size() < kMaxTyped) {
        // A lone "0" is replaced, so no leading zero builds up.
        if (F_DisplayText == u"0")
            F_DisplayText = d;
        else
            F_DisplayText += d;
    }
}

void TCalcEngine::Point()
{
    if (F_EntryState == 0) {
        F_EntryState = 1;
        F_IsNegative = false;
        F_DisplayText = QStringLiteral("0");
    }
    const QChar separator = LocaleDecimalSeparator();
    // Both the locale separator and '.' count as an existing point, so a second one is never
    // added.
    if (!F_DisplayText.contains(separator) && !F_DisplayText.contains(u'.') && F_DisplayText.size() < kMaxTyped)
        F_DisplayText += separator;
}

void TCalcEngine::PlusMinus()
{
    const bool wasNegative = F_IsNegative;
    F_IsNegative = !F_IsNegative;
    if (wasNegative) {
        if (F_DisplayText.startsWith(u'-'))
            F_DisplayText.remove(0, 1);
    } else if (!F_DisplayText.contains(u'-')) {
        F_DisplayText.prepend(u'-');
    }
}

void TCalcEngine::Backspace()
{
    // Only text being typed can be edited; a shown result stays as it is.
    if (F_EntryState != 1)
        return;
    F_DisplayText.chop(1);
    if (F_DisplayText.isEmpty())
        F_DisplayText = QStringLiteral("0");
}

void TCalcEngine::ClearEntry() { F_DisplayText = QStringLiteral("0"); }

// '=' as the pending operator makes the next Operator take the display value as it stands.
void TCalcEngine::Clear()
{
    F_EntryState = 0;
    F_Accumulator = 0;
    F_PendingOp = u'=';
    F_IsNegative = false;
    F_DisplayText = QStringLiteral("0");
}

bool TCalcEngine::Operator(const QString &caption)
{
    if (caption.isEmpty())
        return true;
    const QChar c = caption.at(0);
    long double a = 0;
    if (!ReadDisplay(a))
        return false;
    // Right after a result (state 0), pressing another operator only replaces the pending one, and
    // no arithmetic runs.
    if (F_EntryState == 1) {
        F_EntryState = 0;
        // Percent is of the accumulator for + and -: 200 + 10 % gives 20 and then 220. For * and /
        // it is a fraction: 50 * 10 % gives 0.1 and then 5.
        if (c == u'%') {
            if (F_PendingOp == u'*' || F_PendingOp == u'/')
                a = a / 100;
            else if (F_PendingOp == u'+' || F_PendingOp == u'-')
                a = F_Accumulator * a / 100;
        }
        // sqrt and 1/x act on the typed value before the pending operator: 9 + 16 sqrt gives 13.
        // Their stored first letters match no operator, so the next key takes the display as it
        // stands.
        if (caption == u"1/x") {
            if (a == 0)
                return false;
            a = 1 / a;
        } else if (caption == u"sqrt") {
            if (a < 0)
                return false;
            a = std::sqrt(a);
        }
        if (F_PendingOp == u'*')
            a = F_Accumulator * a;
        else if (F_PendingOp == u'+')
            a = F_Accumulator + a;
        else if (F_PendingOp == u'-')
            a = F_Accumulator - a;
        else if (F_PendingOp == u'/') {
            if (a == 0)
                return false;
            a = F_Accumulator / a;
        }
        if (!std::isfinite(a))
            return false;
    }
    F_Accumulator = a;
    F_PendingOp = c;
    F_IsNegative = a < 0;
    ShowInDisplay(ShowResult(a));
    return true;
}

bool TCalcEngine::MemoryStore()
{
    long double a = 0;
    if (!ReadDisplay(a))
        return false;
    F_MemoryValue = a;
    return true;
}

bool TCalcEngine::MemoryAdd()
{
    long double a = 0;
    // A sum that overflows is rejected, and memory is left as it was.
    if (!ReadDisplay(a) || !std::isfinite(a + F_MemoryValue))
        return false;
    F_MemoryValue += a;
    return true;
}

void TCalcEngine::MemoryClear() { F_MemoryValue = 0; }

void TCalcEngine::MemoryRecall()
{
    // State 1, so further digits extend the recalled value and Backspace can edit it.
    F_DisplayText = GeneralNumber(F_MemoryValue);
    F_EntryState = 1;
}

QString TCalcEngine::MemoryLabel() const
{
    return QStringLiteral("Value Stored in Memory: ") + ShowResult(F_MemoryValue);
}

} // namespace lumetra
