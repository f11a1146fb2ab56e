#include "output/NumberForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/NumberServices.h"

namespace {

// Halves go to even, so the lowest less a half still fits and the highest plus a half does not.
constexpr double lowestRounded = std::numeric_limits<std::int32_t>::min() - 0.5;
constexpr double beyondRounded = std::numeric_limits<std::int32_t>::max() + 0.5;

// Doubles this large are multiples of 1/8: the largest not beyond 922337203685477.5807.
constexpr double largestShortFloat = 922337203685477.5;

// The text carries its own "-"; anything else gets the blank sign position.
char* writeSigned(char* at, std::string_view number) {
    if (number.front() != '-')
        *at++ = ' ';
    std::memcpy(at, number.data(), number.size());
    return at + number.size();
}

char* writeRounded(char* at, double value) {
    const auto whole = static_cast<std::int32_t>(std::lrint(value));
    if (whole >= 0)
        *at++ = ' ';
    return std::to_chars(at, at + numberTextRoom, whole).ptr;
}

char* writeInteger(char* at, double value) {
    return writeSigned(at, generalText(std::floor(value), 15));
}

char* writeFloatingPoint(char* at, double value) {
    return writeSigned(at, generalText(static_cast<float>(value), 7));
}

// Rounds the exact binary value to four decimals, halves to even, as "%.4f" does.
char* writeShortFloat(char* at, double value) {
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
    std::string_view number(buffer, end);
    number.remove_suffix(number.size() - number.find_last_not_of('0') - 1);
    if (number.back() == '.')
        number.remove_suffix(1);
    if (number == "-0")
        number = "0";
    return writeSigned(at, number);
}

// The form is chosen once for a whole line, so each writer inlines into the loop.
template <typename Write>
char* writeSeparated(char* at, std::span<const double> values, Write write) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            *at++ = ',';
            *at++ = ' ';
        }
        at = write(at, values[i]);
    }
    return at;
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

std::string formRefusal(NumberForm form) {
    return std::string("A value of C does not fit the ") + numberFormCaption(form) + " form";
}

bool fitsForm(std::span<const double> values, NumberForm form) {
    const auto all = [values](auto fits) {
        return std::all_of(values.begin(), values.end(), fits);
    };
    switch (form) {
        case NumberForm::Rounded:
            return all(
                [](double value) { return value >= lowestRounded && value < beyondRounded; });
        case NumberForm::Integer:
            return all([](double value) { return std::isfinite(value); });
        case NumberForm::FloatingPoint:
            return all([](double value) { return std::isfinite(static_cast<float>(value)); });
        case NumberForm::ShortFloat:
            return all([](double value) { return std::fabs(value) <= largestShortFloat; });
    }
    return false;
}

std::size_t widestNumberText(NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return 11;  // "-2147483648"
        case NumberForm::Integer:
            return 22;  // "-1.23456789012346E+308"
        case NumberForm::FloatingPoint:
            return 13;  // "-3.402823E+38"
        case NumberForm::ShortFloat:
            return 21;  // "-922337203685477.5807"
    }
    return numberTextRoom;
}

char* writeNumbers(char* at, std::span<const double> values, NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return writeSeparated(at, values,
                                  [](char* to, double value) { return writeRounded(to, value); });
        case NumberForm::Integer:
            return writeSeparated(at, values,
                                  [](char* to, double value) { return writeInteger(to, value); });
        case NumberForm::FloatingPoint:
            return writeSeparated(
                at, values, [](char* to, double value) { return writeFloatingPoint(to, value); });
        case NumberForm::ShortFloat:
            return writeSeparated(
                at, values, [](char* to, double value) { return writeShortFloat(to, value); });
    }
    return at;
}
