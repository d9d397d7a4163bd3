// The number readers of both programs. Every reader of a number in a file, a setting, a grid, an
// edit or a command line goes through these; the routines the programs name themselves
// (TryTextToFloatOrFraction, the QD model's TryTextToFloat, the viewer's TryTextToInt, ...) are
// thin forms of them with their own rules for blanks, empty text and failure values. The writers
// are in platform/numbers.h.
//
//   reader              takes                                         on failure
//   TryReadFloat        one number, blanks (codes <= 32) around it    false, value 0
//   TryReadInt          one decimal integer, blanks around it         false, value 0
//   TryReadBoolean      True, False (any case) or a number (<> 0)     false, value untouched
//   ReadFloatLenient    the longest number at the front of the text   0
//   FloatSyntaxLength   how long the number at the front of a text is 0
//   ScanInt             sign and digits at the front (hex optional)   what was read before
//
// Number syntax of every float reader: optional sign, digits, optional decimal separator and
// digits (at least one digit in all), optional exponent "E"/"e" with optional sign and digits.
// The decimal separator is "." or the user's locale separator: a comma locale reads "1,5" and
// "1.5" alike, whatever wrote the text. "inf", "nan", hexadecimal floats, group separators and
// values beyond long double's range never read; a value that underflows reads as the nearest
// representable value (possibly 0). Reading never depends on the C library's locale.
#pragma once

#include <QStringView>
#include <cstdint>

namespace platform {

// The whole text, trimmed, is one number.
bool TryReadFloat(QStringView text, long double &value);
// The same, for double: a value beyond double's range does not read.
bool TryReadDouble(QStringView text, double &value);
// The whole text, trimmed, is a decimal 32-bit integer: optional sign and digits; overflow fails.
bool TryReadInt(QStringView text, int &value);
// True and False in any case, or a number that reads with TryReadFloat, non-zero meaning true.
bool TryReadBoolean(QStringView text, bool &value);

// Leading blanks are skipped; then the longest front part of the text that reads as a number
// gives the value (12.5abc gives 12.5, "1e99999" gives 1e999 since the shorter exponent is the
// longest part in range); 0 when no front part reads.
long double ReadFloatLenient(QStringView text);

// How many characters the number syntax takes at the very front of the text (no blanks skipped);
// 0 when the text does not start with a number. Whether that number is in range is for
// TryReadFloat to say.
qsizetype FloatSyntaxLength(QStringView text);

// An integer at the very front of the text: optional sign, then decimal digits, or with hex a
// hexadecimal number after "$", "x", "X", "0x" or "0X".
struct TIntScan {
    qsizetype Length = 0;        // characters taken: sign, prefix and digits
    int Digits = 0;              // digits taken
    bool Negative = false;       // a "-" was taken
    bool Overflow = false;       // the digits do not fit a 32-bit integer of their sign
    std::int64_t Magnitude = 0;  // value of the digits without the sign
};
// Stops at the first character that does not belong to the number, or at the digit that would
// overflow (Overflow set, Magnitude the value before it).
TIntScan ScanInt(QStringView text, bool hex);

} // namespace platform
