// Readers of every number the user types or a file holds, and small text routines.
// None raises an error: failure is the result, an out flag or the value 0.
// Positions in texts are 1-based character positions.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace pivora {

// List cleared and filled with the non-empty fields of Text split at Delimiter.
void SplitTextToList(QStringView text, QStringView delimiter, QStringList &list);

// Reads a fraction: [sign] [whole "-"] numerator "/" denominator, e.g. 3-1/2, -3-1/2, 1/4.
bool TryFractionTextToFloat(QStringView text, long double &value);

// The trimmed text read as a decimal 32-bit integer.
bool TryTrimmedTextToInt(QStringView text, int &value);

// A fraction, or a plain decimal number with "." or the locale's decimal separator (blanks
// around it allowed). Value 0 on failure. Text that is not a finite number never reads (no inf,
// nan, hex; overflow fails).
bool TryTextToFloatOrFraction(QStringView text, long double &value);

// The value of TryTextToFloatOrFraction; 0 when the text does not read.
long double TextToFloatAnySeparator(QStringView text);

// The angle with its magnitude below 360 and the same sign (360 gives 0, -400 gives -40).
long double ReduceAngleBelow360(long double angle);

// XOR of all UTF-16 code units, folded into one byte: the high byte is XORed into the low one.
std::uint8_t TextXorChecksum(QStringView text);

// Removes leading and trailing blanks (code 32 only).
QString TrimBlanks(QStringView text);

// Reads the next Delimiter-separated field from Position (1-based; 0 counts as 1), trimmed of
// blanks, and moves Position past the delimiter (to length + 1 after the last field).
void NextToken(QStringView text, QChar delimiter, int &position, QString &token);

// Number of characters of Text equal to Ch.
int CountChar(QChar ch, QStringView text);

// Degrees, minutes, seconds: 45d30'36" gives 45.51; a text without "d" is a plain number.
long double ParseDegMinSec(QStringView text, bool &error);

// As ParseDegMinSec, but a negative result is an error giving 0.
long double AngleTextToDegrees(QStringView text, bool &error);

} // namespace pivora
