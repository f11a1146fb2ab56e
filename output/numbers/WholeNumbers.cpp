#include "output/numbers/WholeNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/NumberServices.h"
#include "engine/Parallel.h"

namespace {

// The number as the message shows it: whole, and in full where an int64 holds it.
std::string roundedText(double rounded) {
    if (std::isnan(rounded))
        return "nan";
    if (std::isinf(rounded))
        return rounded < 0 ? "-inf" : "inf";
    if (std::fabs(rounded) < 0x1p63) {
        char buffer[24];
        return {
            buffer,
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(rounded)).ptr};
    }
    return generalText(rounded, 15);
}

// "an unsigned byte", or "12 bits of an unsigned word" when the width is narrower than the size.
std::string widthText(WholeSize size, Signedness signedness, unsigned bits) {
    const std::string kind = numberKindText(size, signedness);
    return bits == wholeSizeBits(size) ? kind : std::to_string(bits) + " bits of " + kind;
}

Result doesNotFit(double rounded, std::size_t index, WholeSize size, Signedness signedness,
                  unsigned bits) {
    return Result::failure("value " + roundedText(rounded) + " at index " + std::to_string(index) +
                           " does not fit " + widthText(size, signedness, bits));
}

std::int64_t lowestOfWidth(unsigned bits, Signedness signedness) {
    return signedness == Signedness::Unsigned ? 0 : -(std::int64_t{1} << (bits - 1));
}

std::int64_t highestOfWidth(unsigned bits, Signedness signedness) {
    const unsigned valueBits = signedness == Signedness::Signed ? bits - 1 : bits;
    return (std::int64_t{1} << valueBits) - 1;
}

// The number the low bits of a whole number of any magnitude stand for at the width: fmod is
// exact, so nothing is lost on the way.
std::int64_t wrapped(double rounded, unsigned bits, Signedness signedness) {
    const double modulus = std::ldexp(1.0, static_cast<int>(bits));
    double low = std::fmod(rounded, modulus);
    if (low < 0)
        low += modulus;
    auto number = static_cast<std::int64_t>(low);
    if (number > highestOfWidth(bits, signedness))
        number -= std::int64_t{1} << bits;
    return number;
}

std::uint32_t twosComplement(std::int64_t number, WholeSize size) {
    const std::uint64_t mask = (std::uint64_t{1} << wholeSizeBits(size)) - 1;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(number) & mask);
}

}  // namespace

const char* wholeSizeName(WholeSize size) {
    switch (size) {
        case WholeSize::Byte:
            return "byte";
        case WholeSize::Word:
            return "word";
        case WholeSize::Long:
            return "long";
    }
    return "";
}

const char* roundingName(Rounding rounding) {
    switch (rounding) {
        case Rounding::Even:
            return "even";
        case Rounding::Away:
            return "away";
        case Rounding::HalfUp:
            return "half-up";
        case Rounding::Floor:
            return "floor";
        case Rounding::Ceil:
            return "ceil";
        case Rounding::Trunc:
            return "trunc";
    }
    return "";
}

const char* signednessName(Signedness signedness) {
    return signedness == Signedness::Signed ? "signed" : "unsigned";
}

std::string numberKindText(WholeSize size, Signedness signedness) {
    const char* const article = signedness == Signedness::Unsigned ? "an " : "a ";
    return std::string(article) + signednessName(signedness) + " " + wholeSizeName(size);
}

unsigned wholeSizeBits(WholeSize size) {
    return 8 * static_cast<unsigned>(wholeSizeBytes(size));
}

unsigned numberBits(const SizeOptions& options) {
    return options.bits.value_or(wholeSizeBits(options.size));
}

std::size_t wholeSizeBytes(WholeSize size) {
    switch (size) {
        case WholeSize::Byte:
            return 1;
        case WholeSize::Word:
            return 2;
        case WholeSize::Long:
            return 4;
    }
    return 0;
}

std::int64_t lowestNumber(WholeSize size, Signedness signedness) {
    return lowestOfWidth(wholeSizeBits(size), signedness);
}

std::int64_t highestNumber(WholeSize size, Signedness signedness) {
    return highestOfWidth(wholeSizeBits(size), signedness);
}

double roundValue(double value, Rounding rounding) {
    switch (rounding) {
        case Rounding::Even:
            return std::nearbyint(value);
        case Rounding::Away:
            return std::round(value);
        case Rounding::HalfUp:
            return std::floor(value + 0.5);
        case Rounding::Floor:
            return std::floor(value);
        case Rounding::Ceil:
            return std::ceil(value);
        case Rounding::Trunc:
            return std::trunc(value);
    }
    return value;
}

std::int64_t SizedNumbers::number(std::size_t i) const {
    const double rounded = roundValue(values[i], options.rounding.value_or(Rounding::Even));
    if (rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest))
        return static_cast<std::int64_t>(rounded);
    if (options.overflow == Overflow::Wrap)
        return wrapped(rounded, numberBits(options), signedness);
    return rounded < static_cast<double>(lowest) ? lowest : highest;
}

std::uint32_t SizedNumbers::bits(std::size_t i) const {
    return twosComplement(number(i), options.size);
}

Result checkSized(std::span<const double> values, const SizeOptions& options,
                  SizedNumbers& outNumbers) {
    const unsigned bits = numberBits(options);
    if (bits < 1 || bits > wholeSizeBits(options.size))
        return Result::failure("a " + std::string(wholeSizeName(options.size)) + " holds 1 to " +
                               std::to_string(wholeSizeBits(options.size)) + " bits, not " +
                               std::to_string(bits));
    // Each range of a large table is checked on a thread of its own and notes its first misfit,
    // and whether it rounds below 0; the message names the first misfit of the table.
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<char> negative(parts, 0);
    if (!options.signedness) {
        forEachRange(
            values.size(), parts, 1, [&](std::size_t part, std::size_t first, std::size_t last) {
                negative[part] = std::any_of(
                    values.begin() + static_cast<std::ptrdiff_t>(first),
                    values.begin() + static_cast<std::ptrdiff_t>(last), [&](double value) {
                        return roundValue(value, options.rounding.value_or(Rounding::Even)) < 0;
                    });
            });
    }
    const Signedness signedness = options.signedness.value_or(
        std::find(negative.begin(), negative.end(), 1) != negative.end() ? Signedness::Signed
                                                                         : Signedness::Unsigned);
    const std::int64_t lowest = lowestOfWidth(bits, signedness);
    const std::int64_t highest = highestOfWidth(bits, signedness);
    const bool mustFit = options.overflow == Overflow::Error;
    std::vector<std::size_t> misfits(parts, values.size());
    forEachRange(values.size(), parts, 1,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     for (std::size_t i = first; i < last; ++i) {
                         const double rounded =
                             roundValue(values[i], options.rounding.value_or(Rounding::Even));
                         const bool inWidth = rounded >= static_cast<double>(lowest) &&
                                              rounded <= static_cast<double>(highest);
                         if (!std::isfinite(rounded) || (mustFit && !inWidth)) {
                             misfits[part] = i;
                             return;
                         }
                     }
                 });
    if (const std::size_t misfit = *std::min_element(misfits.begin(), misfits.end());
        misfit < values.size())
        return doesNotFit(roundValue(values[misfit], options.rounding.value_or(Rounding::Even)),
                          misfit, options.size, signedness, bits);
    outNumbers = {values, options, signedness, lowest, highest};
    return Result::success();
}
