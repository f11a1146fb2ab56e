#include "output/formats/CArrayFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Parallel.h"
#include "output/ItemPieces.h"
#include "output/assembler/SizedText.h"

namespace {

// Avr is C with its arrays in flash.

constexpr std::string_view defaultLabel = "table";
constexpr std::string_view defaultIndent = "    ";

// The reserved words of C23 (C99's and C11's among them).
constexpr auto cKeywords = std::to_array<std::string_view>(
    {"alignas",      "alignof",  "auto",          "bool",      "break",
     "case",         "char",     "const",         "constexpr", "continue",
     "default",      "do",       "double",        "else",      "enum",
     "extern",       "false",    "float",         "for",       "goto",
     "if",           "inline",   "int",           "long",      "nullptr",
     "register",     "restrict", "return",        "short",     "signed",
     "sizeof",       "static",   "static_assert", "struct",    "switch",
     "thread_local", "true",     "typedef",       "typeof",    "typeof_unqual",
     "union",        "unsigned", "void",          "volatile",  "while",
     "_Alignas",     "_Alignof", "_Atomic",       "_BitInt",   "_Bool",
     "_Complex",     "_Generic", "_Imaginary",    "_Noreturn"});

// The keywords and alternative tokens of C++20.
constexpr auto cppKeywords =
    std::to_array<std::string_view>({"alignas",       "alignof",     "and",
                                     "and_eq",        "asm",         "auto",
                                     "bitand",        "bitor",       "bool",
                                     "break",         "case",        "catch",
                                     "char",          "char8_t",     "char16_t",
                                     "char32_t",      "class",       "compl",
                                     "concept",       "const",       "consteval",
                                     "constexpr",     "constinit",   "const_cast",
                                     "continue",      "co_await",    "co_return",
                                     "co_yield",      "decltype",    "default",
                                     "delete",        "do",          "double",
                                     "dynamic_cast",  "else",        "enum",
                                     "explicit",      "export",      "extern",
                                     "false",         "float",       "for",
                                     "friend",        "goto",        "if",
                                     "inline",        "int",         "long",
                                     "mutable",       "namespace",   "new",
                                     "noexcept",      "not",         "not_eq",
                                     "nullptr",       "operator",    "or",
                                     "or_eq",         "private",     "protected",
                                     "public",        "register",    "reinterpret_cast",
                                     "requires",      "return",      "short",
                                     "signed",        "sizeof",      "static",
                                     "static_assert", "static_cast", "struct",
                                     "switch",        "template",    "this",
                                     "thread_local",  "throw",       "true",
                                     "try",           "typedef",     "typeid",
                                     "typename",      "union",       "unsigned",
                                     "using",         "virtual",     "void",
                                     "volatile",      "wchar_t",     "while",
                                     "xor",           "xor_eq"});

// Rust's strict and reserved keywords of every edition.
constexpr auto rustKeywords = std::to_array<std::string_view>(
    {"as",       "async",  "await",    "break",  "const",   "continue", "crate", "dyn",    "else",
     "enum",     "extern", "false",    "fn",     "for",     "if",       "impl",  "in",     "let",
     "loop",     "match",  "mod",      "move",   "mut",     "pub",      "ref",   "return", "self",
     "Self",     "static", "struct",   "super",  "trait",   "true",     "type",  "unsafe", "use",
     "where",    "while",  "abstract", "become", "box",     "do",       "final", "gen",    "macro",
     "override", "priv",   "try",      "typeof", "unsized", "virtual",  "yield"});

const char* languageName(Language language) {
    switch (language) {
        case Language::C:
        case Language::Avr:
            return "C";
        case Language::Cpp:
            return "C++";
        case Language::Rust:
            return "Rust";
    }
    return "";
}

std::span<const std::string_view> keywords(Language language) {
    switch (language) {
        case Language::C:
        case Language::Avr:
            return cKeywords;
        case Language::Cpp:
            return cppKeywords;
        case Language::Rust:
            return rustKeywords;
    }
    return {};
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return upper;
}

std::string_view labelOf(const OutputOptions& options) {
    return options.label.empty() ? defaultLabel : std::string_view(options.label);
}

// avr-libc's linker scripts keep the .progmem sections in flash, where pgm_read_byte reads.
constexpr std::string_view flashSection = ".progmem";

// Rust names a static in capitals, else rustc warns of non_upper_case_globals.
std::string arrayName(Language language, const OutputOptions& options) {
    return language == Language::Rust ? upperCase(labelOf(options)) : std::string(labelOf(options));
}

std::string wholeTypeName(Language language, const SizedNumbers& numbers) {
    const std::string bits = std::to_string(wholeSizeBits(numbers.options.size));
    const bool isSigned = numbers.signedness == Signedness::Signed;
    switch (language) {
        case Language::C:
        case Language::Avr:
            return (isSigned ? "int" : "uint") + bits + "_t";
        case Language::Cpp:
            return (isSigned ? "std::int" : "std::uint") + bits + "_t";
        case Language::Rust:
            return (isSigned ? "i" : "u") + bits;
    }
    return {};
}

std::string floatTypeName(Language language, bool doubles) {
    if (language == Language::Rust)
        return doubles ? "f64" : "f32";
    return doubles ? "double" : "float";
}

// The longest literal: "-0x7FFFFFFF - 1", or a double's shortest text, "-1.7976931348623157e+308".
constexpr std::size_t literalRoom = 32;

char* writeDigits(char* at, std::uint64_t magnitude, bool hex, std::size_t hexDigits) {
    if (!hex)
        return std::to_chars(at, at + literalRoom, magnitude).ptr;
    char digits[16];
    char* const end = std::to_chars(digits, digits + sizeof digits, magnitude, 16).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    *at++ = '0';
    *at++ = 'x';
    at = std::fill_n(at, hexDigits - std::min(hexDigits, length), '0');
    return std::transform(digits, end, at,
                          [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
}

// A literal of the number that needs no cast in any of the languages: the lowest of a signed size
// is written as <stdint.h> writes INT16_MIN, since its magnitude alone does not fit the type
// where int is 16 bits, and Rust refuses a literal beyond its type.
char* writeWholeLiteral(char* at, std::int64_t number, WholeSize size, Signedness signedness,
                        bool hex) {
    const std::size_t hexDigits = 2 * wholeSizeBytes(size);
    if (number >= 0)
        return writeDigits(at, static_cast<std::uint64_t>(number), hex, hexDigits);
    *at++ = '-';
    if (number != lowestNumber(size, signedness))
        return writeDigits(at, static_cast<std::uint64_t>(-number), hex, hexDigits);
    at = writeDigits(at, static_cast<std::uint64_t>(highestNumber(size, signedness)), hex,
                     hexDigits);
    constexpr std::string_view lessOne = " - 1";
    return std::copy(lessOne.begin(), lessOne.end(), at);
}

// The room a literal of the input takes at most: the lowest or the highest whole number's, else
// the longest floating literal's.
std::size_t literalWidth(const FormatInput& input) {
    if (!input.numbers)
        return literalRoom;
    const WholeSize size = input.numbers->options.size;
    const Signedness signedness = input.numbers->signedness;
    char text[literalRoom];
    const auto width = [&](std::int64_t number) {
        return static_cast<std::size_t>(
            writeWholeLiteral(text, number, size, signedness, input.options.hex) - text);
    };
    return std::max(width(lowestNumber(size, signedness)), width(highestNumber(size, signedness)));
}

// The shortest text that reads back as the value, kept a floating literal: "1" becomes "1.0".
template <typename Float>
char* writeFloatLiteral(char* at, Float value, Language language) {
    char* const start = at;
    at = std::to_chars(at, at + literalRoom, value).ptr;
    if (std::none_of(start, at, [](char ch) { return ch == '.' || ch == 'e'; })) {
        *at++ = '.';
        *at++ = '0';
    }
    if (std::is_same_v<Float, float> && language != Language::Rust)
        *at++ = 'f';
    return at;
}

// The first value the floating type cannot hold, each range looked through on a thread of its
// own; the count when every one fits.
std::size_t firstNotFinite(std::span<const double> values, bool doubles) {
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<std::size_t> misfits(parts, values.size());
    forEachRange(
        values.size(), parts, 1, [&](std::size_t part, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                const double value = values[i];
                if (!(doubles ? std::isfinite(value) : std::isfinite(static_cast<float>(value)))) {
                    misfits[part] = i;
                    return;
                }
            }
        });
    return *std::min_element(misfits.begin(), misfits.end());
}

void appendHeader(const std::string& header, std::string& out) {
    if (header.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(header.find('\n', start), header.size());
        const std::string_view line = std::string_view(header).substr(start, end - start);
        out += line.empty() ? "//" : "// ";
        out += line;
        out += '\n';
        if (end == header.size())
            break;
        start = end + 1;
    }
}

// The lines before the values and after them.
struct Frame {
    std::string opening;
    std::string closing;
};

Frame frame(Language language, const FormatInput& input, std::size_t count) {
    const OutputOptions& options = input.options;
    const std::string type = input.numbers ? wholeTypeName(language, *input.numbers)
                                           : floatTypeName(language, options.doublePrecision);
    const std::string name = arrayName(language, options);
    const std::string length = std::to_string(count);
    // Frames of a wavetable are rows: [frames][W] in C, an array of arrays in C++ and Rust.
    const std::size_t width = options.frameSize.value_or(0);
    const std::string frameLength = std::to_string(width);
    const std::string frames = width == 0 ? "" : std::to_string(count / width);
    Frame lines;
    std::string& text = lines.opening;
    appendHeader(options.header, text);
    // The header may be included twice, and still pasted into a source file as it is.
    const std::string guard = upperCase(name) + "_H";
    const std::string guardOpening = "#ifndef " + guard + "\n#define " + guard + "\n\n";
    const std::string arrayClosing = "};\n\n#endif\n";
    const std::string section =
        options.section ? " __attribute__((section(\"" + *options.section + "\")))" : "";
    switch (language) {
        case Language::C:
        case Language::Avr: {
            // A macro rather than an enum, so that #if reads it; an int, so that a loop of int and
            // one of size_t both compare it without a warning of signedness.
            const std::string macro = upperCase(name) + "_LEN";
            const bool avr = language == Language::Avr;
            text += guardOpening;
            if (avr)
                text += "#include <avr/pgmspace.h>\n";
            if (input.numbers)
                text += "#include <stdint.h>\n";
            if (avr || input.numbers)
                text += "\n";
            // avr-gcc puts a PROGMEM table in .progmem.data whatever section it is given.
            const std::string placement = avr && section.empty() ? " PROGMEM" : section;
            text += "#define " + macro + " " + length + "\n";
            if (width == 0) {
                text +=
                    "static const " + type + " " + name + "[" + macro + "]" + placement + " = {\n";
            } else {
                const std::string prefix = upperCase(name);
                text += "#define " + prefix + "_FRAMES " + frames + "\n";
                text += "#define " + prefix + "_FRAME_LEN " + frameLength + "\n";
                text += "static const " + type + " " + name + "[" + prefix + "_FRAMES][" + prefix +
                        "_FRAME_LEN]" + placement + " = {\n";
            }
            lines.closing = arrayClosing;
            break;
        }
        case Language::Cpp:
            text += guardOpening;
            text +=
                input.numbers ? "#include <array>\n#include <cstdint>\n\n" : "#include <array>\n\n";
            if (width == 0) {
                text += "inline constexpr std::array<" + type + ", " + length + "> " + name +
                        section + (section.empty() ? "{\n" : " {\n");
                lines.closing = arrayClosing;
            } else {
                text += "inline constexpr std::array<std::array<" + type + ", " + frameLength +
                        ">, " + frames + "> " + name + section +
                        (section.empty() ? "{{\n" : " {{\n");
                lines.closing = "}};\n\n#endif\n";
            }
            break;
        case Language::Rust:
            if (width == 0)
                text += "pub static " + name + ": [" + type + "; " + length + "] = [\n";
            else
                text += "pub static " + name + ": [[" + type + "; " + frameLength + "]; " + frames +
                        "] = [\n";
            lines.closing = "];\n";
            break;
    }
    return lines;
}

}  // namespace

template <Language language>
Result checkArray(const OutputOptions& options) {
    const std::string_view label = labelOf(options);
    const std::string where = std::string(" in ") + languageName(language);
    if (!isLabelName(label) || (language == Language::Rust && label == "_"))
        return Result::failure("\"" + std::string(label) + "\" is not a name" + where);
    const auto words = keywords(language);
    if (std::find(words.begin(), words.end(), label) != words.end())
        return Result::failure("\"" + std::string(label) + "\" is a keyword" + where);
    if (options.section && !isSectionName(*options.section))
        return Result::failure("--section \"" + *options.section +
                               "\": not a section name: letters, digits, . and _");
    if (language == Language::Avr && options.section && !options.section->starts_with(flashSection))
        return Result::failure("--section " + *options.section +
                               ": an avr table stays in flash, in a section whose name starts " +
                               std::string(flashSection));
    if (options.perLine && (*options.perLine < minPerLine || *options.perLine > maxPerLine))
        return Result::failure("values per line must be " + std::to_string(minPerLine) + " to " +
                               std::to_string(maxPerLine));
    if (options.indent && options.indent->find_first_not_of(" \t") != std::string::npos)
        return Result::failure("the indent of an array is blanks and tabs");
    if (!options.size && options.form != NumberForm::FloatingPoint)
        return Result::failure(std::string("an array") + where +
                               " takes whole numbers of a size, or the float or double form");
    if (!options.size && options.hex)
        return Result::failure("hex takes whole numbers of a size");
    return Result::success();
}

template <Language language>
Result writeArrayPieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (Result r = checkArray<language>(options); !r.ok)
        return r;
    const std::size_t count = input.values.size();
    if (!input.numbers) {
        if (const std::size_t misfit = firstNotFinite(input.values, options.doublePrecision);
            misfit < count) {
            char text[literalRoom];
            char* const end = writeFloatLiteral(text, input.values[misfit], Language::Rust);
            return Result::failure("value " + std::string(text, end) + " at index " +
                                   std::to_string(misfit) + " does not fit a " +
                                   floatTypeName(language, options.doublePrecision));
        }
    }
    if ((language == Language::C || language == Language::Avr) && count == 0)
        return Result::failure("a C array holds at least one value");

    const Frame lines = frame(language, input, count);
    // The values, each followed by a comma, perLine to a line after the indent.
    const std::string_view indent =
        options.indent ? std::string_view(*options.indent) : defaultIndent;
    const std::size_t width = options.frameSize.value_or(0);
    // A frame's row opens and closes on lines of their own, its values indented once more.
    const std::size_t room = std::max<std::size_t>(indent.size(), 1) * (width ? 4 : 1) +
                             literalWidth(input) + 2 + (width ? 8 : 0);
    const char open = language == Language::Rust ? '[' : '{';
    const char close = language == Language::Rust ? ']' : '}';
    const auto writeLiteral = [&](char* at, std::size_t i) {
        if (input.numbers)
            return writeWholeLiteral(at, input.numbers->number(i), input.numbers->options.size,
                                     input.numbers->signedness, options.hex);
        if (options.doublePrecision)
            return writeFloatLiteral(at, input.values[i], language);
        return writeFloatLiteral(at, static_cast<float>(input.values[i]), language);
    };
    const std::size_t perLine = options.perLine.value_or(defaultPerLine);
    writeItemPieces(
        count, itemsPerPiece(perLine), lines.opening, lines.closing,
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendInRoom(out, (last - first) * room, [&](char* at) {
                for (std::size_t i = first; i < last; ++i) {
                    const std::size_t j = width ? i % width : i;
                    const std::size_t rowEnd = width ? width : count;
                    if (width && j == 0) {
                        at = std::copy(indent.begin(), indent.end(), at);
                        *at++ = open;
                        *at++ = '\n';
                    }
                    if (j % perLine == 0) {
                        at = std::copy(indent.begin(), indent.end(), at);
                        if (width)
                            at = std::copy(indent.begin(), indent.end(), at);
                    } else {
                        *at++ = ' ';
                    }
                    at = writeLiteral(at, i);
                    *at++ = ',';
                    if ((j + 1) % perLine == 0 || j + 1 == rowEnd)
                        *at++ = '\n';
                    if (width && j + 1 == width) {
                        at = std::copy(indent.begin(), indent.end(), at);
                        *at++ = close;
                        *at++ = ',';
                        *at++ = '\n';
                    }
                }
                return at;
            });
        },
        sink);
    return Result::success();
}

bool isSectionName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
    });
}

template Result checkArray<Language::C>(const OutputOptions&);
template Result writeArrayPieces<Language::C>(const FormatInput&, PieceSink&);
template Result checkArray<Language::Avr>(const OutputOptions&);
template Result writeArrayPieces<Language::Avr>(const FormatInput&, PieceSink&);
template Result checkArray<Language::Cpp>(const OutputOptions&);
template Result writeArrayPieces<Language::Cpp>(const FormatInput&, PieceSink&);
template Result checkArray<Language::Rust>(const OutputOptions&);
template Result writeArrayPieces<Language::Rust>(const FormatInput&, PieceSink&);
