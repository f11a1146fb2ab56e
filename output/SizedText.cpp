#include "output/SizedText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "output/HeaderLines.h"

namespace {

// "-2147483648" is the widest decimal number, wider than any hexadecimal one.
constexpr std::size_t numberRoom = 11;

// The underscore counts as a letter, so "_t1" passes as a label. Plain ASCII ranges keep the
// answer free of the locale.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithBlank(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

// An empty list of styles sets no limit, so every style is taken.
bool readsHexStyle(const AssemblerSyntax& syntax, HexStyle style) {
    return syntax.hexStyles.empty() || std::find(syntax.hexStyles.begin(), syntax.hexStyles.end(),
                                                 style) != syntax.hexStyles.end();
}

// The widest text of a number of the table's size and signedness, as the text writes it.
std::size_t widestNumber(const SizedTable& table, const AssemblerSyntax& syntax, bool hex) {
    char text[numberRoom];
    const auto width = [&](char* end) { return static_cast<std::size_t>(end - text); };
    const std::uint32_t allOnes =
        table.size == WholeSize::Long ? 0xFFFFFFFFu : (1u << (8 * wholeSizeBytes(table.size))) - 1;
    if (hex)
        return width(writeHex(text, allOnes, table.size, syntax.hexStyle));
    if (table.signedness == Signedness::Signed && !syntax.negativeNumbers)
        return width(std::to_chars(text, text + numberRoom, allOnes).ptr);
    return std::max(
        width(
            std::to_chars(text, text + numberRoom, lowestNumber(table.size, table.signedness)).ptr),
        width(std::to_chars(text, text + numberRoom, highestNumber(table.size, table.signedness))
                  .ptr));
}

// Every line fits the assembler's longest: the comment and label lines as they are, the data
// lines at their widest numbers.
Result checkLineLength(const SizedTable& table, const AssemblerSyntax& syntax,
                       const SizedTextOptions& options) {
    const std::size_t longest = syntax.longestLine;
    if (longest == 0)
        return Result::success();
    const std::string limit = "lines of at most " + std::to_string(longest) + " characters";
    std::string_view header = options.header;
    while (!header.empty()) {
        const std::size_t end = std::min(header.find_first_of("\r\n"), header.size());
        if (syntax.commentPrefix.size() + 1 + end > longest)
            return Result::failure(syntax.name + " reads " + limit +
                                   ", and the header line is longer");
        header.remove_prefix(std::min(end + 1, header.size()));
    }
    if (options.label.size() + syntax.labelSuffix.size() > longest)
        return Result::failure(syntax.name + " reads " + limit + ", and the label line is longer");
    const std::size_t fixed =
        syntax.indent.size() + syntax.directive(table.size, table.signedness).size() + 1;
    const std::size_t number = widestNumber(table, syntax, options.hex);
    const std::size_t separator = syntax.separator.size();
    const std::size_t widest = fixed + options.perLine * (number + separator) - separator;
    if (widest <= longest)
        return Result::success();
    const std::size_t fitting =
        longest < fixed + number ? 0 : (longest - fixed + separator) / (number + separator);
    return Result::failure(syntax.name + " reads " + limit + ", and " +
                           std::to_string(options.perLine) + " numbers a line may take " +
                           std::to_string(widest) + ": use --per-line " + std::to_string(fitting) +
                           " or fewer");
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
    if (options.hex && !readsHexStyle(syntax, syntax.hexStyle)) {
        char example[hexTextRoom];
        const char* const end = writeHex(example, 0xFF, WholeSize::Byte, syntax.hexStyle);
        return Result::failure("the " + syntax.name + " preset reads no hexadecimal number as " +
                               std::string(example, static_cast<std::size_t>(end - example)));
    }
    return checkLineLength(table, syntax, options);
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
