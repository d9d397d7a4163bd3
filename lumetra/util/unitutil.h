// The viewer's utility routines: its lenient and strict number conversions, a Boolean-to-digit
// conversion and a file-name check. The conversions are the viewer's rules on top of the shared
// readers of platform/numberreaders.h ("." or the locale's decimal separator, never the C
// library's locale).
#pragma once

#include <QString>
#include <QStringView>

namespace lumetra {

// The longest front part of the text (after leading blanks) that reads as a number; 0 when none.
long double TextToFloatLenient(QStringView text);

void BoolToDigit(bool b, QString &s);

// Strict conversions: leading blanks, then the number up to the very end of the text (a
// trailing blank fails); integers also take hexadecimal after "$", "x", "X", "0x", "0X". On
// failure the output holds what was read before the failing character: for integers the digits
// read so far without the sign (0 when none), for floats the longest number at the front (0 when
// none or out of range). Such a partial value is not a result: callers that get false must not
// use it.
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
