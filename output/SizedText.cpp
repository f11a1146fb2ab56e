#include "output/SizedText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "output/HeaderLines.h"

namespace {

// "-2147483648" is the widest decimal number, wider than any hexadecimal one.
constexpr std::size_t numberRoom = 11;

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithBlank(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

Result checkOptions(const SizedTable& table, const AssemblerSyntax& syntax,
                    const SizedTextOptions& options) {
    if (options.perLine < minPerLine || options.perLine > maxPerLine) {
        return Result::failure("the values per line must be " + std::to_string(minPerLine) +
                               " ... " + std::to_string(maxPerLine));
    }
    if (!options.label.empty() && !isLabelName(options.label)) {
        return Result::failure("the label \"" + options.label +
                               "\" is not a name: letters, digits and _, no digit first");
    }
    if (syntax.directive(table.size, table.signedness).empty()) {
        return Result::failure("the " + syntax.name + " preset has no directive for " +
                               numberKindText(table.size, table.signedness));
    }
    if (syntax.needsIndent && !startsWithBlank(syntax.indent)) {
        return Result::failure("the " + syntax.name +
                               " preset needs a blank before each directive");
    }
    return Result::success();
}

char* writeNumber(char* at, const SizedTable& table, std::size_t i, bool twosComplement,
                  const SizedTextOptions& options, HexStyle style) {
    if (options.hex)
        return writeHex(at, table.bits[i], table.size, style);
    if (twosComplement)
        return std::to_chars(at, at + numberRoom, table.bits[i]).ptr;
    return std::to_chars(at, at + numberRoom, table.number(i)).ptr;
}

}  // namespace

bool isLabelName(std::string_view text) {
    return !text.empty() && isLetter(text.front()) &&
           std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

Result makeSizedText(const SizedTable& table, const AssemblerSyntax& syntax,
                     const SizedTextOptions& options, std::string& outText) {
    if (Result r = checkOptions(table, syntax, options); !r.ok)
        return r;

    std::string text;
    appendHeaderLines(text, syntax, options.header, options.label);

    const std::string& directive = syntax.directive(table.size, table.signedness);
    const std::size_t n = table.bits.size();
    const std::size_t lines = (n + options.perLine - 1) / options.perLine;
    const std::size_t start = text.size();
    text.resize(start + lines * (syntax.indent.size() + directive.size() + 2) +
                n * (numberRoom + syntax.separator.size()));
    const bool twosComplement = table.signedness == Signedness::Signed && !syntax.negativeNumbers;
    char* at = text.data() + start;
    for (std::size_t first = 0; first < n; first += options.perLine) {
        at = std::copy(syntax.indent.begin(), syntax.indent.end(), at);
        at = std::copy(directive.begin(), directive.end(), at);
        *at++ = ' ';
        const std::size_t last = std::min(n, first + options.perLine);
        for (std::size_t i = first; i < last; ++i) {
            if (i > first)
                at = std::copy(syntax.separator.begin(), syntax.separator.end(), at);
            at = writeNumber(at, table, i, twosComplement, options, syntax.hexStyle);
        }
        *at++ = '\n';
    }
    text.resize(static_cast<std::size_t>(at - text.data()));
    outText = std::move(text);
    return Result::success();
}
