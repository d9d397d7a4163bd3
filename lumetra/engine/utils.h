// Number conversions of the viewer (lenient and strict), a Boolean-to-digit conversion and a
// file-name check.
#pragma once

#include <QString>
#include <QStringView>

namespace lumetra {

// Reads text as a decimal number with the default locale's decimal separator; when that fails,
// drops the last character and tries again. Nothing readable gives 0.
long double TextToFloatLenient(QStringView text);

void BoolToDigit(bool b, QString &s);

// Strict conversions: leading blanks, an optional sign, then the number up to the end of the
// text ("." as the decimal point; integers also take hexadecimal after "$", "x", "X", "0x",
// "0X"). On failure the output holds what was read before the failing character: for integers
// the digits read so far without the sign (0 when none), for floats the longest number at the
// front of the text (0 when none). Such a partial value is not a result: callers that get false
// must not use it.
bool TryTextToDouble(QStringView text, double &d);
bool TryTextToExtended(QStringView text, long double &e);
bool TryTextToInt(QStringView text, int &i);

// The characters a file name may not hold, as shown to the user.
inline const QString kForbiddenFileNameChars = QStringLiteral("/ \\ : * ? \" < > |");
// False when name holds any of / \ : * ? " < > |; forbidden gets the list above.
bool IsValidFileName(const QString &name, QString &forbidden);

// Returns n unchanged (the line count hook of the QD reader).
inline int IdentityInt(int n) { return n; }

} // namespace lumetra
