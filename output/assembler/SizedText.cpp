#include "output/assembler/SizedText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "output/ItemPieces.h"
#include "output/JoiningSink.h"
#include "output/assembler/HeaderLines.h"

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

// The kind of whole number the text holds.
struct NumberKind {
    WholeSize size;
    Signedness signedness;
};

// The widest text of a number of the kind, as the text writes it.
std::size_t widestNumber(const NumberKind& kind, const AssemblerSyntax& syntax, bool hex) {
    char text[numberRoom];
    const auto width = [&](char* end) { return static_cast<std::size_t>(end - text); };
    const std::uint32_t allOnes =
        kind.size == WholeSize::Long ? 0xFFFFFFFFu : (1u << (8 * wholeSizeBytes(kind.size))) - 1;
    if (hex)
        return width(writeHex(text, allOnes, kind.size, syntax.hexStyle));
    if (kind.signedness == Signedness::Signed && !syntax.negativeNumbers)
        return width(std::to_chars(text, text + numberRoom, allOnes).ptr);
    return std::max(
        width(std::to_chars(text, text + numberRoom, lowestNumber(kind.size, kind.signedness)).ptr),
        width(
            std::to_chars(text, text + numberRoom, highestNumber(kind.size, kind.signedness)).ptr));
}

// Every line fits the assembler's longest: the comment and label lines as they are, the data
// lines at their widest numbers.
Result checkLineLength(const NumberKind& kind, const AssemblerSyntax& syntax,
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
        syntax.indent.size() + syntax.directive(kind.size, kind.signedness).size() + 1;
    const std::size_t number = widestNumber(kind, syntax, options.hex);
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

Result checkOptions(const NumberKind& kind, const AssemblerSyntax& syntax,
                    const SizedTextOptions& options) {
    if (options.perLine < minPerLine || options.perLine > maxPerLine) {
        return Result::failure("the values per line must be " + std::to_string(minPerLine) +
                               " ... " + std::to_string(maxPerLine));
    }
    if (!options.label.empty() && !isLabelName(options.label)) {
        return Result::failure("the label \"" + options.label +
                               "\" is not a name: letters, digits and _, no digit first");
    }
    if (syntax.directive(kind.size, kind.signedness).empty()) {
        return Result::failure("the " + syntax.name + " preset has no directive for " +
                               numberKindText(kind.size, kind.signedness));
    }
    if (syntax.needsIndent && !startsWithBlank(syntax.indent)) {
        return Result::failure("the " + syntax.name +
                               " preset needs a blank before each directive");
    }
    return checkLineLength(kind, syntax, options);
}

// How the data lines of a table are written, the same for every range of them.
struct DataLines {
    const AssemblerSyntax& syntax;
    const std::string& directive;
    const SizedTextOptions& options;
    WholeSize size;
    bool twosComplement;  // a signed table where the syntax takes no negative number

    DataLines(const AssemblerSyntax& syntax, WholeSize size, Signedness signedness,
              const SizedTextOptions& options)
        : syntax(syntax),
          directive(syntax.directive(size, signedness)),
          options(options),
          size(size),
          twosComplement(signedness == Signedness::Signed && !syntax.negativeNumbers) {}

    // The room of the lines of n numbers at their widest.
    std::size_t room(std::size_t n) const {
        const std::size_t lines = (n + options.perLine - 1) / options.perLine;
        return lines * (syntax.indent.size() + directive.size() + 2) +
               n * (numberRoom + syntax.separator.size());
    }

    // Appends the lines of numbers [first, last), first starting a line, to text.
    void append(const SizedNumbers& numbers, std::size_t first, std::size_t last,
                std::string& text) const {
        const std::size_t start = text.size();
        text.resize(start + room(last - first));
        char* at = text.data() + start;
        for (std::size_t line = first; line < last; line += options.perLine) {
            at = std::copy(syntax.indent.begin(), syntax.indent.end(), at);
            at = std::copy(directive.begin(), directive.end(), at);
            *at++ = ' ';
            const std::size_t end = std::min(last, line + options.perLine);
            for (std::size_t i = line; i < end; ++i) {
                if (i > line)
                    at = std::copy(syntax.separator.begin(), syntax.separator.end(), at);
                at = writeNumber(at, numbers, i);
            }
            *at++ = '\n';
        }
        text.resize(static_cast<std::size_t>(at - text.data()));
    }

    char* writeNumber(char* at, const SizedNumbers& numbers, std::size_t i) const {
        if (options.hex)
            return writeHex(at, numbers.bits(i), size, syntax.hexStyle);
        if (twosComplement)
            return std::to_chars(at, at + numberRoom, numbers.bits(i)).ptr;
        return std::to_chars(at, at + numberRoom, numbers.number(i)).ptr;
    }
};

}  // namespace

bool isLabelName(std::string_view text) {
    return !text.empty() && isLetter(text.front()) &&
           std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

Result makeSizedText(const SizedNumbers& numbers, const AssemblerSyntax& syntax,
                     const SizedTextOptions& options, std::string& outText) {
    JoiningSink joined;
    if (Result r = writeSizedTextPieces(numbers, syntax, options, joined); !r.ok)
        return r;
    outText = std::move(joined.text);
    return Result::success();
}

Result writeSizedTextPieces(const SizedNumbers& numbers, const AssemblerSyntax& syntax,
                            const SizedTextOptions& options, PieceSink& sink) {
    const NumberKind kind{numbers.options.size, numbers.signedness};
    if (Result r = checkOptions(kind, syntax, options); !r.ok)
        return r;
    std::string before;
    appendHeaderLines(before, syntax, options.header, options.label);
    const DataLines lines(syntax, kind.size, kind.signedness, options);
    writeItemPieces(
        numbers.size(), itemsPerPiece(options.perLine), before, {},
        [&](std::size_t first, std::size_t last, std::string& text) {
            lines.append(numbers, first, last, text);
        },
        sink);
    return Result::success();
}
