#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

// The decimal text of a finite number that is not negative, exactly as C's printf writes it in
// the C locale, straight into the buffer [at, end); each returns the end of the text, which is cut
// at `end` where the buffer is shorter. The rest of the buffer may be overwritten. The common
// values take a short exact path, inline here so that it compiles into the loops of its callers; a
// value that path cannot decide is written by std::to_chars.

// A whole number: "%u", "%llu".
template <typename Whole>
char* writeWholeDigits(char* at, char* end, Whole value);

// A single with seven significant digits: "%.7G" ("31.5", "0.3333333", "1E+07", "1.5E-05").
char* writeSingleGeneral7(char* at, char* end, float magnitude);

// A whole double with fifteen significant digits: "%.15G" ("31", "1.23456789012346E+15").
char* writeWholeGeneral15(char* at, char* end, double magnitude);

// A double rounded to four decimals, halves to even, "%.4f", less its trailing zeros and a bare
// point ("2.5", "0.0312", "7").
char* writeFixed4Trimmed(char* at, char* end, double magnitude);

// The number of decimal digits of a whole number.
constexpr std::size_t decimalDigits(std::uint64_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// The largest decimal exponent, in magnitude, of a finite T that is not zero: that of its largest
// value or that of its smallest subnormal.
template <typename Real>
constexpr int widestDecimalExponent() {
    int belowOne = 0;
    for (Real value = std::numeric_limits<Real>::denorm_min(); value < 1; value *= 10)
        ++belowOne;
    return std::max(std::numeric_limits<Real>::max_exponent10, belowOne);
}

// The widest "%.<digits>G" text of a T that is not negative: the digits with a point, "E", a
// sign and two exponent digits or more ("3.402823E+38"), or the fixed text at the exponent -4,
// the lowest that has none ("0.0001234567").
template <typename Real>
constexpr std::size_t widestGeneralText(std::size_t digits) {
    const std::size_t exponentDigits =
        std::max<std::size_t>(2, decimalDigits(widestDecimalExponent<Real>()));
    const std::size_t withExponent = digits + 1 + 2 + exponentDigits;
    const std::size_t fixedAtMinusFour = 5 + digits;
    return std::max(withExponent, fixedAtMinusFour);
}

namespace decimalText {

// What std::to_chars writes where the short paths cannot decide, or for whole numbers from a
// million.
char* singleGeneral7ByToChars(char* at, char* end, float magnitude);
char* wholeGeneral15ByToChars(char* at, char* end, double magnitude);
char* fixed4TrimmedByToChars(char* at, char* end, double magnitude);

// Builds a text of at most N characters with build(to), which returns its end: straight into
// the buffer where it has room for N, else in a local array, then cut at `end`.
template <std::size_t N, typename Build>
[[gnu::always_inline]] inline char* writeBounded(char* at, char* end, Build build) {
    if (static_cast<std::size_t>(end - at) >= N)
        return build(at);
    char text[N];
    const char* const stop = build(text);
    const std::size_t kept =
        std::min(static_cast<std::size_t>(stop - text), static_cast<std::size_t>(end - at));
    std::memcpy(at, text, kept);
    return at + kept;
}

// Every whole number below 1000 in four characters: as it is written, then how many digits it
// has ("7", 1), when it leads a longer number; as three digits with leading zeros when it
// follows a group of thousands ("007").
struct ThreeDigits {
    std::array<char, 4000> leading;
    std::array<char, 4000> following;
    constexpr ThreeDigits() : leading(), following() {
        for (std::uint32_t value = 0; value < 1000; ++value) {
            const char digits[3] = {static_cast<char>('0' + value / 100),
                                    static_cast<char>('0' + value / 10 % 10),
                                    static_cast<char>('0' + value % 10)};
            const std::size_t size = decimalDigits(value);
            for (std::size_t i = 0; i < 3; ++i) {
                following[4 * value + i] = digits[i];
                leading[4 * value + i] = i < size ? digits[3 - size + i] : '\0';
            }
            leading[4 * value + 3] = static_cast<char>(size);
        }
    }
};
inline constexpr ThreeDigits threeDigits;

// The digits of a whole number below a million, each group of three one copy of four
// characters; it writes up to 8 characters.
inline char* writeBelowMillion(char* to, std::uint32_t value) {
    if (value < 1000) {
        const char* const text = &threeDigits.leading[4 * value];
        std::memcpy(to, text, 4);
        return to + text[3];
    }
    const std::uint32_t high = value / 1000;
    const char* const text = &threeDigits.leading[4 * high];
    std::memcpy(to, text, 4);
    to += text[3];
    std::memcpy(to, &threeDigits.following[4 * (value - high * 1000)], 4);
    return to + 3;
}

char* wholeDigitsByToChars(char* at, char* end, std::uint64_t value);

// Every power of ten a single's seven digits are scaled by, each the nearest double.
inline constexpr std::array<double, 52> powersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
    1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38,
    1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51};

// Up to 10^12, whose five-factors take 28 bits, a single's 24-bit significand times the power
// still fits the 53 bits of a double: the product is exact.
inline constexpr int exactScaleOfSingle = 12;

// A bound, with margin, on how far a product or quotient rounded once or twice lies from the
// exact one, relative to it.
inline constexpr double roundingBound = 0x1p-48;

// A value times a power of ten worked out in double, and how far the exact product may lie
// from it.
struct Scaled {
    double value;
    double tolerance;
};

inline Scaled scaleSingle(double single, int k) {
    if (k >= 0) {
        const double value = single * powersOfTen[static_cast<std::size_t>(k)];
        return {value, k <= exactScaleOfSingle ? 0.0 : value * roundingBound};
    }
    const double value = single / powersOfTen[static_cast<std::size_t>(-k)];
    return {value, value * roundingBound};
}

// The whole number nearest to the exact value behind `scaled`, halves to even; nothing where
// the exact value may lie on the other side of a half.
inline std::optional<std::int64_t> roundScaled(const Scaled& scaled) {
    const std::int64_t nearest = std::llrint(scaled.value);
    const double off = std::fabs(scaled.value - static_cast<double>(nearest));
    if (scaled.tolerance > 0 && 0.5 - off <= scaled.tolerance)
        return std::nullopt;
    return nearest;
}

// Seven significant digits, a whole number from 10^6 to 10^7 - 1, and the decimal exponent of
// the first.
struct Significand {
    std::uint32_t digits;
    int exponent;
};

// The significand of a single that is not zero, rounded to seven digits, halves to even; nothing
// where the short path cannot decide it.
inline std::optional<Significand> significandOf(float magnitude) {
    const double single = magnitude;
    // single lies in [2^e, 2^(e + 1)), so its decimal exponent is `low` or `low` + 1.
    const int e = static_cast<int>((std::bit_cast<std::uint64_t>(single) >> 52) & 0x7ff) - 1023;
    const int low = (e * 78913) >> 18;
    for (const int exponent : {low + 1, low}) {
        const Scaled scaled = scaleSingle(single, 6 - exponent);
        if (scaled.value - scaled.tolerance >= 1e6 && scaled.value + scaled.tolerance < 1e7) {
            const std::optional<std::int64_t> rounded = roundScaled(scaled);
            if (!rounded)
                return std::nullopt;
            if (*rounded == 10'000'000)
                return Significand{1'000'000, exponent + 1};
            return Significand{static_cast<std::uint32_t>(*rounded), exponent};
        }
        if (scaled.value + scaled.tolerance >= 1e6)
            return std::nullopt;
    }
    return std::nullopt;
}

// "%.7G" of a significand: fixed from the exponent -4 to 6, else the first digit, the point,
// the others and the exponent; trailing zeros dropped, and the point with them. The text has at
// most 12 characters; the digits are moved in blocks of 8, so it takes room for 16.
inline constexpr std::size_t general7Room = 16;

inline char* layOutGeneral7(char* to, Significand s) {
    const std::uint32_t thousands = s.digits / 1000;
    const std::uint32_t millions = thousands / 1000;
    char digits[16] = {static_cast<char>('0' + millions)};
    std::memcpy(digits + 1, &threeDigits.following[4 * (thousands - millions * 1000)], 4);
    std::memcpy(digits + 4, &threeDigits.following[4 * (s.digits - thousands * 1000)], 4);
    std::size_t significant = 7;
    while (digits[significant - 1] == '0')
        --significant;

    if (s.exponent < -4 || s.exponent >= 7) {
        to[0] = digits[0];
        to[1] = '.';
        std::memcpy(to + 2, digits + 1, 8);
        to += significant > 1 ? significant + 1 : 1;
        static_assert(widestDecimalExponent<float>() < 100, "a single's exponent has two digits");
        const auto exponent = static_cast<unsigned>(std::abs(s.exponent));
        const char text[4] = {'E', s.exponent < 0 ? '-' : '+',
                              static_cast<char>('0' + exponent / 10),
                              static_cast<char>('0' + exponent % 10)};
        std::memcpy(to, text, 4);
        return to + 4;
    }
    if (s.exponent < 0) {
        std::memcpy(to, "0.000000", 8);
        const auto first = static_cast<std::size_t>(1 - s.exponent);
        std::memcpy(to + first, digits, 8);
        return to + first + significant;
    }
    const auto whole = static_cast<std::size_t>(s.exponent) + 1;
    std::memcpy(to, digits, 8);
    if (significant <= whole)
        return to + whole;
    to[whole] = '.';
    std::memcpy(to + whole + 1, digits + whole, 8);
    return to + significant + 1;
}

}  // namespace decimalText

template <typename Whole>
[[gnu::always_inline]] inline char* writeWholeDigits(char* at, char* end, Whole value) {
    static_assert(std::numeric_limits<Whole>::is_integer && !std::numeric_limits<Whole>::is_signed);
    if (value < 1'000'000 && end - at >= 8)
        return decimalText::writeBelowMillion(at, static_cast<std::uint32_t>(value));
    return decimalText::wholeDigitsByToChars(at, end, value);
}

inline char* writeSingleGeneral7(char* at, char* end, float magnitude) {
    if (magnitude == 0)
        return writeWholeDigits(at, end, 0u);
    if (!std::isfinite(magnitude))
        return decimalText::singleGeneral7ByToChars(at, end, magnitude);
    if (const std::optional<decimalText::Significand> s = decimalText::significandOf(magnitude))
        return decimalText::writeBounded<decimalText::general7Room>(
            at, end, [s](char* to) { return decimalText::layOutGeneral7(to, *s); });
    return decimalText::singleGeneral7ByToChars(at, end, magnitude);
}

inline char* writeWholeGeneral15(char* at, char* end, double magnitude) {
    // Below 10^15 a whole number has at most fifteen digits and %.15G writes them all.
    if (magnitude < 1e15)
        return writeWholeDigits(at, end, static_cast<std::uint64_t>(magnitude));
    return decimalText::wholeGeneral15ByToChars(at, end, magnitude);
}

inline char* writeFixed4Trimmed(char* at, char* end, double magnitude) {
    // Below 2^33 the scaled value and its rounding error stay well inside 64 bits.
    if (magnitude < 0x1p33) {
        const double value = magnitude * 1e4;
        if (const std::optional<std::int64_t> tenThousandths =
                decimalText::roundScaled({value, value * decimalText::roundingBound})) {
            at = writeWholeDigits(at, end, static_cast<std::uint64_t>(*tenThousandths / 10000));
            auto fraction = static_cast<std::uint32_t>(*tenThousandths % 10000);
            if (fraction == 0)
                return at;
            return decimalText::writeBounded<5>(at, end, [fraction](char* to) mutable {
                *to = '.';
                for (std::size_t i = 5; i-- > 1; fraction /= 10)
                    to[i] = static_cast<char>('0' + fraction % 10);
                std::size_t size = 5;
                while (to[size - 1] == '0')
                    --size;
                return to + size;
            });
        }
    }
    return decimalText::fixed4TrimmedByToChars(at, end, magnitude);
}
