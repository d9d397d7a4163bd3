// The number writers of both programs, independent of the C library's locale; the readers are
// in platform/numberreaders.h.
//
//   writer                         form
//   FormatFloat(mask, v, locale)   display: a "0.00" mask, the locale's separator
//   FormatFloatC(mask, v)          file: a "0.00" mask, "."
//   FloatToFileText, DoubleToFileText   file: the shortest text that reads back exactly, "."
//   WithDotSeparator               a display text turned into its file form
//
// FormatFloat follows the "0.00" masks of the programs: digits are taken at 18 significant
// places, then rounded half away from zero to the mask's decimals; a value that rounds to zero
// prints without a minus sign and no group separators are ever written.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace platform {

// The locale used for numbers shown to the user: the default locale without group separators.
QLocale NumberLocale();

// Formats Value with a mask of the form "0", "0.", "0.00", "#0.000": the zeros before the point
// give the minimum number of integer digits, the zeros after it the number of decimals, a "#"
// after the point an optional decimal (trailing zeros dropped). The decimal separator comes from
// Locale. Non-finite values give "NAN", "INF" or "-INF".
QString FormatFloat(QStringView mask, long double value, const QLocale &locale);
// The same with "." as the separator, for files.
QString FormatFloatC(QStringView mask, long double value);

// A number as the user typed or sees it turned into its file form: the user's locale decimal
// separator becomes ".". (The readers of platform/numberreaders.h take either separator.)
QString WithDotSeparator(QStringView text);

// Shortest text that reads back to the same long double, with "." as the separator.
QString FloatToFileText(long double value);
// The same for double.
QString DoubleToFileText(double value);

} // namespace platform
