#include "output/SizedTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/NumberServices.h"

namespace {

std::size_t sizeBits(WholeSize size) {
    return 8 * wholeSizeBytes(size);
}

// The number as the message shows it: whole, and in full where an int64 holds it.
std::string roundedText(double rounded) {
    if (std::isnan(rounded))
        return "nan";
    if (std::isinf(rounded))
        return rounded < 0 ? "-inf" : "inf";
    // The cast to int64 is defined only within its range, so NaN, the infinities and magnitudes
    // from 2^63 up are dealt with separately.
    if (std::fabs(rounded) < 0x1p63) {
        char buffer[24];
        return {
            buffer,
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(rounded)).ptr};
    }
    return generalText(rounded, 15);
}

Result doesNotFit(double rounded, std::size_t index, WholeSize size, Signedness signedness) {
    return Result::failure("value " + roundedText(rounded) + " at index " + std::to_string(index) +
                           " does not fit " + numberKindText(size, signedness));
}

// The low bits of a whole number of any magnitude: fmod is exact, so nothing is lost on the way.
std::uint32_t lowBits(double rounded, WholeSize size) {
    const double modulus = std::ldexp(1.0, static_cast<int>(sizeBits(size)));
    double low = std::fmod(rounded, modulus);
    if (low < 0)
        low += modulus;
    return static_cast<std::uint32_t>(low);
}

std::uint32_t twosComplement(std::int64_t number, WholeSize size) {
    const std::uint64_t mask = (std::uint64_t{1} << sizeBits(size)) - 1;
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

const char* signednessName(Signedness signedness) {
    return signedness == Signedness::Signed ? "signed" : "unsigned";
}

std::string numberKindText(WholeSize size, Signedness signedness) {
    const char* const article = signedness == Signedness::Unsigned ? "an " : "a ";
    return std::string(article) + signednessName(signedness) + " " + wholeSizeName(size);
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
    if (signedness == Signedness::Unsigned)
        return 0;
    return -(std::int64_t{1} << (sizeBits(size) - 1));
}

std::int64_t highestNumber(WholeSize size, Signedness signedness) {
    const std::size_t valueBits =
        signedness == Signedness::Signed ? sizeBits(size) - 1 : sizeBits(size);
    return (std::int64_t{1} << valueBits) - 1;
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

std::int64_t SizedTable::number(std::size_t i) const {
    const std::int64_t value = bits[i];
    if (signedness == Signedness::Signed && value > highestNumber(size, Signedness::Signed))
        return value - (std::int64_t{1} << sizeBits(size));
    return value;
}

Result makeSized(std::span<const double> values, const SizeOptions& options, SizedTable& outTable) {
    const Signedness signedness = options.signedness.value_or(
        std::any_of(values.begin(), values.end(),
                    [&](double value) { return roundValue(value, options.rounding) < 0; })
            ? Signedness::Signed
            : Signedness::Unsigned);
    const auto lowest = static_cast<double>(lowestNumber(options.size, signedness));
    const auto highest = static_cast<double>(highestNumber(options.size, signedness));

    std::vector<std::uint32_t> bits(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double rounded = roundValue(values[i], options.rounding);
        if (!std::isfinite(rounded))
            return doesNotFit(rounded, i, options.size, signedness);
        if (rounded >= lowest && rounded <= highest) {
            bits[i] = twosComplement(static_cast<std::int64_t>(rounded), options.size);
            continue;
        }
        switch (options.overflow) {
            case Overflow::Error:
                return doesNotFit(rounded, i, options.size, signedness);
            case Overflow::Wrap:
                bits[i] = lowBits(rounded, options.size);
                break;
            case Overflow::Saturate:
                bits[i] = twosComplement(
                    static_cast<std::int64_t>(rounded < lowest ? lowest : highest), options.size);
                break;
        }
    }
    outTable.size = options.size;
    outTable.signedness = signedness;
    outTable.bits = std::move(bits);
    return Result::success();
}
