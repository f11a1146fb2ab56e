#include "output/AssemblerText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t numbersPerLine = 8;

// The longest number text of each form, sign position included, so one reservation holds all.
std::size_t widestNumber(NumberForm form) {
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
    return 0;
}

// n is the whole part of the count; it never reaches past the table's slots.
std::size_t numbersToWrite(const DoubleTable& tableC, float count) {
    if (!(count > 0))
        return 0;
    return std::min(valueCount(count), tableC.size());
}

std::size_t textSizeBound(std::size_t n, NumberForm form, const std::string& directive) {
    const std::size_t lines = (n + numbersPerLine - 1) / numbersPerLine;
    const std::size_t separator = 2;  // ", ", or the line feed after the eighth
    return lines * directive.size() + n * (widestNumber(form) + separator);
}

}  // namespace

Result makefile(const DoubleTable& tableC, float count, NumberForm form,
                const std::string& directive, std::string& outText) {
    const std::size_t n = numbersToWrite(tableC, count);
    std::string text;
    text.reserve(textSizeBound(n, form, directive));
    std::size_t onLine = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (onLine == 0)
            text += directive;
        if (!appendNumber(text, tableC[i], form)) {
            return Result::failure(std::string("A value of C does not fit the ") +
                                   numberFormCaption(form) + " form");
        }
        if (++onLine == numbersPerLine) {
            onLine = 0;
            text += '\n';
        } else if (i + 1 < n) {
            text += ", ";
        }
    }
    outText = std::move(text);
    return Result::success();
}
