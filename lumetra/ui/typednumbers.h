// The numbers the user types or reads in the viewer's dialogs: every reader takes "." or the
// locale's decimal separator, and numbers are shown with the locale's separator.
#pragma once

#include <QString>
#include <QStringView>

namespace lumetra {

// Strict: the whole text (after leading blanks) is one number.
bool TryReadTypedNumber(QStringView text, long double &value);
// Lenient: drops characters from the end until the rest reads; nothing readable gives 0.
long double ReadTypedNumberLenient(QStringView text);
// Value formatted with a "0.000"-style mask and the locale's separator.
QString ShowTypedNumber(QStringView mask, long double value);
// The locale's decimal separator.
QChar LocaleDecimalSeparator();

} // namespace lumetra
