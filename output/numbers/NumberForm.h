#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "output/numbers/DecimalText.h"

// The number forms of the exported text, in the order of the Option1 buttons.
enum class NumberForm { Rounded, Integer, FloatingPoint, ShortFloat };

// The caption of a form's option button, for messages.
const char* numberFormCaption(NumberForm form);

// The message of a value the form cannot hold.
std::string formRefusal(NumberForm form);

// The bounds of the forms that do not hold every finite double. Halves go to even, so the lowest
// 32-bit number less a half still rounds into it and the highest plus a half does not; doubles
// near the fixed-point limit are multiples of 1/8, the largest not beyond 922337203685477.5807
// being 922337203685477.5.
inline constexpr double lowestRounded = std::numeric_limits<std::int32_t>::min() - 0.5;
inline constexpr double beyondRounded = std::numeric_limits<std::int32_t>::max() + 0.5;
inline constexpr double largestShortFloat = 922337203685477.5;

// Whether the form can hold one value; branch-free, so that a test over many vectorizes.
template <NumberForm form>
bool fitsOne(double value) {
    if constexpr (form == NumberForm::Rounded)
        return (value >= lowestRounded) & (value < beyondRounded);
    else if constexpr (form == NumberForm::Integer)
        return std::isfinite(value);
    else if constexpr (form == NumberForm::FloatingPoint)
        return std::isfinite(static_cast<float>(value));
    else
        return std::fabs(value) <= largestShortFloat;
}

// Whether the form can hold every one of the values: a 32-bit whole number once rounded, a
// finite double, a finite single once rounded, a 64-bit fixed-point number with four decimals.
bool fitsForm(std::span<const double> values, NumberForm form);

// The longest text a form writes for one number, sign position included, from the limits of the
// type the form holds: "-2147483648", "-1.23456789012346E+308", "-3.402823E+38",
// "-922337203685477.5807".
constexpr std::size_t widestNumberText(NumberForm form) {
    constexpr std::size_t sign = 1;
    switch (form) {
        case NumberForm::Rounded:
            return sign +
                   decimalDigits(std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1);
        case NumberForm::Integer:
            return sign + widestGeneralText<double>(15);
        case NumberForm::FloatingPoint:
            return sign + widestGeneralText<float>(7);
        case NumberForm::ShortFloat:
            return sign + decimalDigits(std::numeric_limits<std::int64_t>::max() / 10000) + 1 + 4;
    }
    return 0;
}

// Room enough for the longest number text of any form.
inline constexpr std::size_t numberTextRoom = std::max(
    {widestNumberText(NumberForm::Rounded), widestNumberText(NumberForm::Integer),
     widestNumberText(NumberForm::FloatingPoint), widestNumberText(NumberForm::ShortFloat)});

// ", " before every number but the first.
inline constexpr std::size_t numberSeparatorRoom = 2;

// The room writeNumbers needs for `count` numbers of a form.
constexpr std::size_t numbersRoom(std::size_t count, NumberForm form) {
    return count * (widestNumberText(form) + numberSeparatorRoom);
}

// Writes values that fit the form, each with its sign position (" " or "-"), with ", " between
// them, into [at, end); returns the end of the text. A buffer shorter than numbersRoom leaves
// out the values that do not fit whole.
char* writeNumbers(char* at, char* end, std::span<const double> values, NumberForm form);

// Writes one value that fits the form, with its sign position, into [at, end), which holds at
// least widestNumberText(form) characters; returns the end of its text. Inline, so that a loop
// over a table compiles it in.
template <NumberForm form>
char* writeNumber(char* at, char* end, double value) {
    if constexpr (form == NumberForm::Rounded) {
        const auto whole = static_cast<std::int32_t>(std::lrint(value));
        *at = whole < 0 ? '-' : ' ';
        const auto magnitude =
            whole < 0 ? 0u - static_cast<std::uint32_t>(whole) : static_cast<std::uint32_t>(whole);
        // The room of the widest text holds the eight characters the short path may write.
        static_assert(widestNumberText(NumberForm::Rounded) >= 1 + 8);
        if (magnitude < 1'000'000)
            return decimalText::writeBelowMillion(at + 1, magnitude);
        return decimalText::wholeDigitsByToChars(at + 1, end, magnitude);
    } else if constexpr (form == NumberForm::Integer) {
        const double whole = std::floor(value);
        *at = whole < 0 ? '-' : ' ';
        return writeWholeGeneral15(at + 1, end, std::fabs(whole));
    } else if constexpr (form == NumberForm::FloatingPoint) {
        const auto single = static_cast<float>(value);
        *at = single < 0 ? '-' : ' ';
        return writeSingleGeneral7(at + 1, end, std::fabs(single));
    } else {
        // Rounds the exact binary value to four decimals, halves to even, as "%.4f" does. A
        // negative value that rounds to zero keeps the blank, as C's "-0" is written "0".
        char* const stop = writeFixed4Trimmed(at + 1, end, std::fabs(value));
        *at = value < 0 && !(stop - at == 2 && at[1] == '0') ? '-' : ' ';
        return stop;
    }
}
