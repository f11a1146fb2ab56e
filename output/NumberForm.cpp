#include "output/NumberForm.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/NumberServices.h"

namespace {

// The text carries its own "-"; anything else gets the blank sign position.
void appendSigned(std::string& text, std::string_view number) {
    if (number.front() != '-')
        text += ' ';
    text += number;
}

bool appendRounded(std::string& text, double value) {
    const double rounded = std::nearbyint(value);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!(rounded >= lowest && rounded <= highest))
        return false;
    char buffer[16];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(rounded)).ptr;
    appendSigned(text, {buffer, end});
    return true;
}

bool appendInteger(std::string& text, double value) {
    if (!std::isfinite(value))
        return false;
    appendSigned(text, generalText(std::floor(value), 15));
    return true;
}

bool appendFloatingPoint(std::string& text, double value) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single))
        return false;
    appendSigned(text, generalText(single, 7));
    return true;
}

// The fixed-point form is a 64-bit integer counting ten-thousandths: its digits must fit one.
bool fitsFixedPoint(std::string_view fixedText) {
    char digits[32];
    std::size_t length = 0;
    for (const char c : fixedText) {
        if (c >= '0' && c <= '9')
            digits[length++] = c;
    }
    std::uint64_t scaled = 0;
    const auto [end, error] = std::from_chars(digits, digits + length, scaled);
    return error == std::errc() &&
           scaled <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

// Rounds the exact binary value to four decimals, halves to even, as "%.4f" does.
bool appendShortFloat(std::string& text, double value) {
    if (!std::isfinite(value))
        return false;
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (error != std::errc())
        return false;
    std::string_view number(buffer, end);
    if (!fitsFixedPoint(number))
        return false;
    number.remove_suffix(number.size() - number.find_last_not_of('0') - 1);
    if (number.back() == '.')
        number.remove_suffix(1);
    if (number == "-0")
        number = "0";
    appendSigned(text, number);
    return true;
}

}  // namespace

const char* numberFormCaption(NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return "Rounded";
        case NumberForm::Integer:
            return "Integer";
        case NumberForm::FloatingPoint:
            return "Floating P";
        case NumberForm::ShortFloat:
            return "Short Float";
    }
    return "";
}

bool appendNumber(std::string& text, double value, NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return appendRounded(text, value);
        case NumberForm::Integer:
            return appendInteger(text, value);
        case NumberForm::FloatingPoint:
            return appendFloatingPoint(text, value);
        case NumberForm::ShortFloat:
            return appendShortFloat(text, value);
    }
    return false;
}
