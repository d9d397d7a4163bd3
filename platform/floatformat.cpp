// FormatFloat and its mask, without printf. A finite value is m * 2^e exactly; its first 18
// significant digits are taken from its exact decimal expansion and rounded half to even, as
// the C library's conversion rounds them, and that 18-digit number is then rounded half away
// from zero at the mask's decimals.
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr int kSignificant = 18;

constexpr std::array<std::uint64_t, 20> kPowersOf10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

int DecimalDigits(std::uint64_t v)
{
    int n = 1;
    while (n < 20 && v >= kPowersOf10[static_cast<size_t>(n)])
        ++n;
    return n;
}

// The first 19 significant digits of |value| as one integer (shorter expansions padded with
// zeros), the decimal exponent of the first digit, and whether any digit after the 19 is not 0:
// all that rounding to 18 digits needs.
struct TLeading {
    std::uint64_t Digits = 0; // 19 digits once complete
    int Got = 0;              // how many of them are in Digits
    int Exponent = 0;
    bool NonZeroAfter = false;

    static constexpr int kWanted = kSignificant + 1;

    // Appends the n digits of chunk (leading zeros counted); the first call starts the number.
    void Append(std::uint64_t chunk, int n)
    {
        const int room = kWanted - Got;
        if (n <= room) {
            Digits = Digits * kPowersOf10[static_cast<size_t>(n)] + chunk;
            Got += n;
            return;
        }
        const std::uint64_t scale = kPowersOf10[static_cast<size_t>(n - room)];
        Digits = Digits * kPowersOf10[static_cast<size_t>(room)] + chunk / scale;
        Got = kWanted;
        NonZeroAfter = NonZeroAfter || chunk % scale != 0;
    }
};

// An unsigned integer in base 10^9 limbs, least significant first, large enough for the exact
// decimal expansion of any long double: m * 5^k has at most about 11,600 digits.
class TDecimalInteger {
public:
    explicit TDecimalInteger(std::uint64_t m)
    {
        do {
            F_Limbs[static_cast<size_t>(F_Count++)] = static_cast<std::uint32_t>(m % kBase);
            m /= kBase;
        } while (m != 0);
    }

    // Multiplies by base^power, in factors (chunk = base^chunkPower) that keep every step
    // within 64 bits.
    void MultiplyPower(std::uint32_t base, std::uint32_t chunk, int chunkPower, int power)
    {
        for (; power >= chunkPower; power -= chunkPower)
            Multiply(chunk);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= base;
        if (rest != 1)
            Multiply(rest);
    }

    // Feeds the digits from the most significant on; returns the number of digits in all.
    int Lead(TLeading &out) const
    {
        const std::uint32_t top = F_Limbs[static_cast<size_t>(F_Count - 1)];
        const int topDigits = DecimalDigits(top);
        out.Append(top, topDigits);
        for (int i = F_Count - 2; i >= 0; --i) {
            if (out.Got < TLeading::kWanted)
                out.Append(F_Limbs[static_cast<size_t>(i)], 9);
            else if (F_Limbs[static_cast<size_t>(i)] != 0)
                out.NonZeroAfter = true;
            if (out.NonZeroAfter && out.Got == TLeading::kWanted)
                break;
        }
        return (F_Count - 1) * 9 + topDigits;
    }

private:
    void Multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < F_Count; ++i) {
            const std::uint64_t t = std::uint64_t(F_Limbs[static_cast<size_t>(i)]) * factor + carry;
            F_Limbs[static_cast<size_t>(i)] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        while (carry != 0) {
            F_Limbs[static_cast<size_t>(F_Count++)] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    static constexpr std::uint32_t kBase = 1000000000;
    static constexpr int kMaxLimbs = 1400;
    std::array<std::uint32_t, kMaxLimbs> F_Limbs; // only the first F_Count are in use
    int F_Count = 0;
};

// Where m * 2^e has at most 64 integer bits and 124 fraction bits (about 4e-19 to 1.8e19 for a
// full mantissa): the integer part at once, then the fraction's digits nine at a time while
// they fit in 128 bits, one at a time below. Returns false outside that range.
bool LeadNarrow(std::uint64_t m, int e, TLeading &out)
{
    __extension__ using TUint128 = unsigned __int128;
    std::uint64_t whole = 0;
    TUint128 fraction = 0;
    int q = 0; // fraction bits
    if (e >= 0) {
        if (std::bit_width(m) + e > 64)
            return false;
        whole = m << e;
    } else {
        q = -e;
        if (q > 124)
            return false;
        whole = q < 64 ? m >> q : 0;
        fraction = q < 64 ? m & ((std::uint64_t(1) << q) - 1) : m;
    }
    const TUint128 mask = (TUint128(1) << q) - 1;

    if (whole != 0) {
        const int n = DecimalDigits(whole);
        out.Exponent = n - 1;
        out.Append(whole, n);
    } else {
        out.Exponent = -1;
    }
    while (fraction != 0 && out.Got < TLeading::kWanted) {
        const bool nine = q <= 98;
        fraction *= nine ? 1000000000u : 10u;
        const auto chunk = static_cast<std::uint64_t>(fraction >> q);
        fraction &= mask;
        const int n = nine ? 9 : 1;
        if (out.Got == 0) {
            // Zeros before the first significant digit only move the exponent.
            if (chunk == 0) {
                out.Exponent -= n;
                continue;
            }
            const int digits = DecimalDigits(chunk);
            out.Exponent -= n - digits;
            out.Append(chunk, digits);
        } else {
            out.Append(chunk, n);
        }
    }
    out.NonZeroAfter = out.NonZeroAfter || fraction != 0;
    return true;
}

// The same from the exact decimal expansion m * 2^e = n * 10^-k, for any long double.
void LeadWide(std::uint64_t m, int e, TLeading &out)
{
    TDecimalInteger n(m);
    int k = 0;
    if (e >= 0) {
        n.MultiplyPower(2, 1u << 31, 31, e);
    } else {
        n.MultiplyPower(5, 1220703125u, 13, -e); // 5^13
        k = -e;
    }
    out.Exponent = n.Lead(out) - 1 - k;
}

// The 18 significant digits of a finite |value| as an integer below 10^18 (at least 10^17
// unless the value is 0), and the decimal exponent of the first one.
struct TSignificant {
    std::uint64_t Digits = 0;
    int Exponent = 0;
};

TSignificant Significant(long double value)
{
    const long double a = std::fabs(value);
    if (a == 0)
        return {};

    // a = m * 2^e exactly, m odd.
    std::uint64_t m = 0;
    int e = 0;
    if constexpr (std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little) {
        // The x87 extended format: 64 mantissa bits with the integer bit, then 15 exponent bits.
        std::uint16_t biased = 0;
        std::memcpy(&m, &a, sizeof m);
        std::memcpy(&biased, reinterpret_cast<const char *>(&a) + sizeof m, sizeof biased);
        e = std::max(int(biased & 0x7FFF), 1) - 16383 - 63;
    } else {
        int exp2 = 0;
        const long double f = std::frexp(a, &exp2);
        m = static_cast<std::uint64_t>(std::ldexp(f, 64));
        e = exp2 - 64;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    TLeading leading;
    if (!LeadNarrow(m, e, leading))
        LeadWide(m, e, leading);
    const std::uint64_t digits19 = leading.Digits * kPowersOf10[static_cast<size_t>(TLeading::kWanted - leading.Got)];

    // Round to 18 digits, half to even.
    TSignificant out{digits19 / 10, leading.Exponent};
    const auto next = digits19 % 10;
    if (next > 5 || (next == 5 && (leading.NonZeroAfter || out.Digits % 2 != 0)))
        ++out.Digits;
    if (out.Digits == kPowersOf10[kSignificant]) { // 99..9 became 10..0
        out.Digits = kPowersOf10[kSignificant - 1];
        ++out.Exponent;
    }
    return out;
}

} // namespace

TFloatFormat::TFloatFormat(QStringView mask, QStringView decimalPoint) : F_DecimalPoint(decimalPoint.toString())
{
    const qsizetype dot = mask.indexOf(u'.');
    const QStringView intPart = dot < 0 ? mask : mask.left(dot);
    F_MinIntDigits = static_cast<int>(intPart.count(u'0'));
    if (dot >= 0) {
        for (QChar c : mask.mid(dot + 1)) {
            if (c == u'0') {
                F_RequiredDecimals += 1 + F_OptionalDecimals;
                F_OptionalDecimals = 0;
            } else if (c == u'#') {
                ++F_OptionalDecimals;
            }
        }
    }
}

QString TFloatFormat::Format(long double value) const
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // |value| ~ D * 10^(exponent - 17); the result is R * 10^-decimals with R the 18 digits
    // shifted to the mask's decimals, rounded half away from zero on the first digit dropped.
    // Digits of R, from the most significant on: R's own, then `zeros` zeros.
    const TSignificant sig = Significant(value);
    const int decimals = F_RequiredDecimals + F_OptionalDecimals;
    const int dropped = (kSignificant - 1) - sig.Exponent - decimals;
    std::uint64_t r = sig.Digits;
    int zeros = 0;
    if (dropped > kSignificant) {
        r = 0;
    } else if (dropped == kSignificant) {
        r = sig.Digits >= 5 * kPowersOf10[kSignificant - 1] ? 1 : 0;
    } else if (dropped > 0) {
        const std::uint64_t scale = kPowersOf10[static_cast<size_t>(dropped)];
        r = sig.Digits / scale + (sig.Digits % scale >= scale / 2 ? 1 : 0);
    } else {
        zeros = -dropped;
    }

    // The digit string of R * 10^zeros, padded with leading zeros to at least decimals + 1:
    // R's own digits (own, least significant first) stand at [ownBegin, ownBegin + n).
    std::array<char, 20> own{};
    int n = 0;
    for (std::uint64_t v = r; v != 0; v /= 10)
        own[static_cast<size_t>(n++)] = static_cast<char>('0' + v % 10);
    if (n == 0)
        zeros = 0;
    const int length = std::max(n + zeros, decimals + 1);
    const int ownBegin = length - zeros - n;
    const auto digitAt = [&](int i) {
        const int j = i - ownBegin;
        return j >= 0 && j < n ? own[static_cast<size_t>(n - 1 - j)] : '0';
    };
    const int intEnd = length - decimals;
    const int intBegin = std::min(ownBegin, intEnd); // the integer part without its leading zeros
    // Optional decimals drop their trailing zeros.
    int decEnd = length;
    while (decEnd - intEnd > F_RequiredDecimals && digitAt(decEnd - 1) == '0')
        --decEnd;

    const bool minus = value < 0 && r != 0;
    const int intDigits = std::max(intEnd - intBegin, F_MinIntDigits);
    const int decDigits = decEnd - intEnd;
    const qsizetype size = (minus ? 1 : 0) + intDigits + (decDigits > 0 ? F_DecimalPoint.size() + decDigits : 0);
    if (size == 0)
        return QStringLiteral("0");
    QString out(size, Qt::Uninitialized);
    QChar *p = out.data();
    if (minus)
        *p++ = u'-';
    for (int i = intEnd - intBegin; i < F_MinIntDigits; ++i)
        *p++ = u'0';
    for (int i = intBegin; i < intEnd; ++i)
        *p++ = QLatin1Char(digitAt(i));
    if (decDigits > 0) {
        p = std::copy(F_DecimalPoint.cbegin(), F_DecimalPoint.cend(), p);
        for (int i = intEnd; i < decEnd; ++i)
            *p++ = QLatin1Char(digitAt(i));
    }
    return out;
}

QString FormatFloat(QStringView mask, long double value, const QLocale &locale)
{
    return TFloatFormat(mask, locale.decimalPoint()).Format(value);
}

QString FormatFloatC(QStringView mask, long double value)
{
    return TFloatFormat(mask, u".").Format(value);
}

} // namespace platform
