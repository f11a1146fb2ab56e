#include "output/AssemblerText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t numbersPerLine = 8;

// ", " after a number, or the line feed after the eighth.
constexpr std::size_t separatorRoom = 2;

// Closefile adds the carriage return and line feed in place.
constexpr std::size_t fileEndingRoom = 2;

// n is the whole part of the count; it never reaches past the table's slots.
std::size_t numbersToWrite(const DoubleTable& tableC, float count) {
    if (!(count > 0))
        return 0;
    if (static_cast<double>(count) >= static_cast<double>(tableC.size()))
        return tableC.size();
    return valueCount(count);
}

// Reserved once so that the text never grows while it is built.
std::size_t textSizeBound(std::size_t n, NumberForm form, const std::string& directive) {
    const std::size_t lines = (n + numbersPerLine - 1) / numbersPerLine;
    return lines * directive.size() + n * (widestNumberText(form) + separatorRoom) + fileEndingRoom;
}

}  // namespace

Result makefile(const DoubleTable& tableC, float count, NumberForm form,
                const std::string& directive, std::string& outText) {
    const std::size_t n = numbersToWrite(tableC, count);
    if (!fitsForm({tableC.data(), n}, form))
        return Result::failure(formRefusal(form));

    outText.clear();
    outText.reserve(textSizeBound(n, form, directive));
    char line[numbersPerLine * (numberTextRoom + separatorRoom)];
    for (std::size_t first = 0; first < n; first += numbersPerLine) {
        const std::size_t onLine = std::min(numbersPerLine, n - first);
        char* end = writeNumbers(line, {tableC.data() + first, onLine}, form);
        if (onLine == numbersPerLine)
            *end++ = '\n';
        outText += directive;
        outText.append(line, end);
    }
    return Result::success();
}

TextMaker assemblerText(NumberForm form, std::string directive) {
    return [form, directive = std::move(directive)](const DoubleTable& tableC, float count,
                                                    std::string& text) {
        return makefile(tableC, count, form, directive, text);
    };
}
