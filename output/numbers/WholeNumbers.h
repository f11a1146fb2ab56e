#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Result.h"

// Whole numbers of 8, 16 or 32 bits, as assemblers store them.
enum class WholeSize { Byte, Word, Long };

enum class Signedness { Unsigned, Signed };

// What becomes of a value beyond the range of its size: a failure, its low bits, or the end.
enum class Overflow { Error, Wrap, Saturate };

// "byte", "word" or "long", for messages.
const char* wholeSizeName(WholeSize size);

// "signed" or "unsigned", for messages.
const char* signednessName(Signedness signedness);

// "an unsigned byte", "a signed long" ..., for messages.
std::string numberKindText(WholeSize size, Signedness signedness);

// 1, 2 or 4.
std::size_t wholeSizeBytes(WholeSize size);

std::int64_t lowestNumber(WholeSize size, Signedness signedness);
std::int64_t highestNumber(WholeSize size, Signedness signedness);

// How a value becomes a whole number, as the code that reads the table would round it: halves to
// even, halves away from zero (C's round), floor(v + 0.5) (the (int)(v + 0.5) idiom), floor,
// ceiling, toward zero (C's cast).
enum class Rounding { Even, Away, HalfUp, Floor, Ceil, Trunc };

double roundValue(double value, Rounding rounding);

struct SizeOptions {
    WholeSize size = WholeSize::Byte;
    std::optional<Signedness> signedness;  // when empty: signed once a value rounds below 0
    Overflow overflow = Overflow::Error;
    // The numbers' width, 1 up to the size's bits: a 12-bit DAC's numbers in words. When empty:
    // the size's bits.
    std::optional<unsigned> bits;
    std::optional<Rounding> rounding = std::nullopt;  // when empty: halves to even

    bool operator==(const SizeOptions&) const = default;
};

// "even", "ceil": as --round names it.
const char* roundingName(Rounding rounding);

// 8, 16 or 32.
unsigned wholeSizeBits(WholeSize size);

// The width the numbers must fit: the bits asked for, else the size's.
unsigned numberBits(const SizeOptions& options);

// C's values as whole numbers of one size once every one of them is known to fit: each value's
// number is worked out when it is asked for, so no table of them is kept.
struct SizedNumbers {
    std::span<const double> values;
    SizeOptions options;
    Signedness signedness = Signedness::Unsigned;
    std::int64_t lowest = 0;  // of the width
    std::int64_t highest = 0;
    // Every value rounds to a number within the width, so none needs wrapping or saturating.
    bool allInWidth = false;

    std::size_t size() const { return values.size(); }
    // The number value i stands for, within the width.
    std::int64_t number(std::size_t i) const;
    // Its two's complement in the size.
    std::uint32_t bits(std::size_t i) const;
};

// The values as whole numbers once each, rounded as options.rounding says, is known to fit the
// width of numberBits, signed or unsigned, in the size. A value that does not fit under
// Overflow::Error, and a value that is not finite under any policy, fail with "value 300 at index
// 17 does not fit an unsigned byte" ("... does not fit 12 bits of an unsigned word"), as does a
// width outside 1 ... the size's bits; each leaves outNumbers as it was.
Result checkSized(std::span<const double> values, const SizeOptions& options,
                  SizedNumbers& outNumbers);
