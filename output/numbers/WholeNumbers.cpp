#include "output/numbers/WholeNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/HotLoops.h"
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

// The least and the greatest of the values, and whether one is not a number; each range of a
// large table on a thread of its own.
struct ValueExtremes {
    double lowest = 0;
    double highest = 0;
    bool notANumber = false;
};

// Four lanes, each keeping the extremes of every fourth value, so that a comparison waits on the
// one four values before it and not on the one just before; the least and the greatest are the
// same whichever lane found them.
ValueExtremes extremesOfRange(const double* values, std::size_t first, std::size_t last) {
    return hotLoop([&]() HOT_LOOP_BODY {
        constexpr std::size_t lanes = 4;
        double lowest[lanes];
        double highest[lanes];
        bool notANumber[lanes];
        for (std::size_t j = 0; j < lanes; ++j) {
            lowest[j] = values[first];
            highest[j] = values[first];
            notANumber[j] = false;
        }
        std::size_t i = first;
        for (; i + lanes <= last; i += lanes) {
            for (std::size_t j = 0; j < lanes; ++j) {
                const double v = values[i + j];
                lowest[j] = std::min(lowest[j], v);
                highest[j] = std::max(highest[j], v);
                notANumber[j] = notANumber[j] | (v != v);
            }
        }
        ValueExtremes found{lowest[0], highest[0], notANumber[0]};
        for (std::size_t j = 1; j < lanes; ++j) {
            found.lowest = std::min(found.lowest, lowest[j]);
            found.highest = std::max(found.highest, highest[j]);
            found.notANumber = found.notANumber || notANumber[j];
        }
        for (; i < last; ++i) {
            found.lowest = std::min(found.lowest, values[i]);
            found.highest = std::max(found.highest, values[i]);
            found.notANumber = found.notANumber || std::isnan(values[i]);
        }
        return found;
    });
}

ValueExtremes extremesOf(std::span<const double> values) {
    if (values.empty())
        return {};
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<ValueExtremes> ranges(parts);
    forEachRange(values.size(), parts, 1,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     ranges[part] = extremesOfRange(values.data(), first, last);
                 });
    ValueExtremes all = ranges.front();
    for (const ValueExtremes& range : ranges) {
        all.lowest = std::min(all.lowest, range.lowest);
        all.highest = std::max(all.highest, range.highest);
        all.notANumber = all.notANumber || range.notANumber;
    }
    return all;
}

// The first value that is not finite once rounded, or with mustFit lies beyond the width; each
// range notes its first, and the table's is the least of them.
std::size_t firstMisfit(std::span<const double> values, Rounding rounding, std::int64_t lowest,
                        std::int64_t highest, bool mustFit) {
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<std::size_t> misfits(parts, values.size());
    forEachRange(values.size(), parts, 1,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     for (std::size_t i = first; i < last; ++i) {
                         const double rounded = roundValue(values[i], rounding);
                         const bool inWidth = rounded >= static_cast<double>(lowest) &&
                                              rounded <= static_cast<double>(highest);
                         if (!std::isfinite(rounded) || (mustFit && !inWidth)) {
                             misfits[part] = i;
                             return;
                         }
                     }
                 });
    return *std::min_element(misfits.begin(), misfits.end());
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
    // Rounding never reverses an order, so C's extremes, rounded, decide the signedness and
    // whether every value fits; only a table that does not is scanned for its first misfit.
    const Rounding rounding = options.rounding.value_or(Rounding::Even);
    const ValueExtremes extremes = extremesOf(values);
    const double roundedLowest = roundValue(extremes.lowest, rounding);
    const double roundedHighest = roundValue(extremes.highest, rounding);
    const Signedness signedness =
        options.signedness.value_or(roundedLowest < 0 ? Signedness::Signed : Signedness::Unsigned);
    const std::int64_t lowest = lowestOfWidth(bits, signedness);
    const std::int64_t highest = highestOfWidth(bits, signedness);
    const bool mustFit = options.overflow == Overflow::Error;
    const bool allFit = !extremes.notANumber && std::isfinite(roundedLowest) &&
                        std::isfinite(roundedHighest) &&
                        (!mustFit || (roundedLowest >= static_cast<double>(lowest) &&
                                      roundedHighest <= static_cast<double>(highest)));
    if (!allFit && !values.empty()) {
        const std::size_t misfit = firstMisfit(values, rounding, lowest, highest, mustFit);
        return doesNotFit(roundValue(values[misfit], rounding), misfit, options.size, signedness,
                          bits);
    }
    const bool inWidth = !extremes.notANumber && roundedLowest >= static_cast<double>(lowest) &&
                         roundedHighest <= static_cast<double>(highest);
    outNumbers = {values, options, signedness, lowest, highest, inWidth};
    return Result::success();
}
