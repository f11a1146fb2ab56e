#include "output/CArrayFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "output/SizedText.h"

namespace {

enum class Language { C, Cpp, Rust };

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
    // The lambda takes an unsigned char because std::toupper is undefined for a negative char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return upper;
}

// The view points into the options unless the label is empty, so the options must outlive it.
std::string_view labelOf(const OutputOptions& options) {
    return options.label.empty() ? defaultLabel : std::string_view(options.label);
}

// Rust names a static in capitals, else rustc warns of non_upper_case_globals.
std::string arrayName(Language language, const OutputOptions& options) {
    return language == Language::Rust ? upperCase(labelOf(options)) : std::string(labelOf(options));
}

// Returns the first failure it meets. The label comes from labelOf, so an empty one is tested as
// the default name and passes.
Result check(Language language, const OutputOptions& options) {
    const std::string_view label = labelOf(options);
    const std::string where = std::string(" in ") + languageName(language);
    // A lone underscore is an identifier in C and C++, but in Rust it is a pattern and cannot name
    // a static.
    if (!isLabelName(label) || (language == Language::Rust && label == "_"))
        return Result::failure("\"" + std::string(label) + "\" is not a name" + where);
    const auto words = keywords(language);
    // The label is compared as given, before arrayName puts it in capitals: "fn" is refused for
    // Rust although the array would be called FN.
    if (std::find(words.begin(), words.end(), label) != words.end())
        return Result::failure("\"" + std::string(label) + "\" is a keyword" + where);
    // writePieces takes indices modulo perLine, so a zero must not get past this point.
    if (options.perLine < minPerLine || options.perLine > maxPerLine)
        return Result::failure("values per line must be " + std::to_string(minPerLine) + " to " +
                               std::to_string(maxPerLine));
    // An empty indent passes and puts the values at the start of the line. Other characters are
    // refused because the indent is copied as it is into the source code.
    if (options.indent && options.indent->find_first_not_of(" \t") != std::string::npos)
        return Result::failure("the indent of an array is blanks and tabs");
    // Without a size the values are written as floating literals, so a form for whole numbers
    // would have no effect on them.
    if (!options.size && options.form != NumberForm::FloatingPoint)
        return Result::failure(std::string("an array") + where +
                               " takes whole numbers of a size, or the float or double form");
    if (!options.size && options.hex)
        return Result::failure("hex takes whole numbers of a size");
    // Options that the array cannot express are reported rather than silently ignored.
    if (options.directive || options.comment || options.hexStyle || options.byteOrder ||
        options.base || options.recordBytes || options.rate || options.wavetable)
        return Result::failure(std::string("an array") + where +
                               " takes no directive, comment, hex style, byte order, base, "
                               "record bytes, rate or wavetable");
    return Result::success();
}

std::string wholeTypeName(Language language, const SizedTable& table) {
    const std::string bits = std::to_string(wholeSizeBits(table.size));
    const bool isSigned = table.signedness == Signedness::Signed;
    switch (language) {
        case Language::C:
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

std::string digits(std::uint64_t magnitude, bool hex, std::size_t hexDigits) {
    char buffer[24];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, hex ? 16 : 10).ptr;
    std::string text(buffer, end);
    if (!hex)
        return text;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return "0x" + std::string(hexDigits - std::min(hexDigits, text.size()), '0') + text;
}

// A literal of the number that needs no cast in any of the languages: the lowest of a signed size
// is written as <stdint.h> writes INT16_MIN, since its magnitude alone does not fit the type
// where int is 16 bits, and Rust refuses a literal beyond its type.
std::string wholeLiteral(const SizedTable& table, std::size_t i, bool hex) {
    const std::int64_t number = table.number(i);
    const std::size_t hexDigits = 2 * wholeSizeBytes(table.size);
    if (number >= 0)
        return digits(static_cast<std::uint64_t>(number), hex, hexDigits);
    if (number == lowestNumber(table.size, table.signedness))
        return "-" +
               digits(static_cast<std::uint64_t>(highestNumber(table.size, table.signedness)), hex,
                      hexDigits) +
               " - 1";
    return "-" + digits(static_cast<std::uint64_t>(-number), hex, hexDigits);
}

// The shortest text that reads back as the value, kept a floating literal: "1" becomes "1.0".
template <typename Float>
std::string floatLiteral(Float value, Language language) {
    char buffer[32];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    if (std::is_same_v<Float, float> && language != Language::Rust)
        text += 'f';
    return text;
}

Result literals(Language language, const FormatInput& input, std::vector<std::string>& out) {
    const OutputOptions& options = input.options;
    std::vector<std::string> texts;
    if (input.whole) {
        texts.reserve(input.whole->bits.size());
        for (std::size_t i = 0; i < input.whole->bits.size(); ++i)
            texts.push_back(wholeLiteral(*input.whole, i, options.hex));
    } else {
        texts.reserve(input.values.size());
        for (std::size_t i = 0; i < input.values.size(); ++i) {
            const double value = input.values[i];
            const bool finite = options.doublePrecision ? std::isfinite(value)
                                                        : std::isfinite(static_cast<float>(value));
            if (!finite)
                return Result::failure("value " + floatLiteral(value, Language::Rust) +
                                       " at index " + std::to_string(i) + " does not fit a " +
                                       floatTypeName(language, options.doublePrecision));
            texts.push_back(options.doublePrecision
                                ? floatLiteral(value, language)
                                : floatLiteral(static_cast<float>(value), language));
        }
    }
    out = std::move(texts);
    return Result::success();
}

// Turns each line of the header into a line comment: "a\n\nb" gives "// a", "//" and "// b". A
// line break at the very end adds a last bare "//".
void appendHeader(const std::string& header, std::string& out) {
    if (header.empty())
        return;
    std::size_t start = 0;
    while (true) {
        // find gives npos on the last line, which the minimum turns into the end of the header.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        const std::string_view line = std::string_view(header).substr(start, end - start);
        out += line.empty() ? "//" : "// ";
        out += line;
        out += '\n';
        // Tested before the start moves on, since the last line has no line break to step over.
        if (end == header.size())
            break;
        start = end + 1;
    }
}

// The values, each followed by a comma, perLine to a line after the indent.
void appendBody(const std::vector<std::string>& texts, const OutputOptions& options,
                std::string& out) {
    const std::string_view indent =
        options.indent ? std::string_view(*options.indent) : defaultIndent;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool lineStart = i % options.perLine == 0;
        if (lineStart)
            out += indent;
        else
            out += ' ';
        out += texts[i];
        out += ',';
        if ((i + 1) % options.perLine == 0 || i + 1 == texts.size())
            out += '\n';
    }
}

Result write(Language language, const FormatInput& input, std::string& out) {
    const OutputOptions& options = input.options;
    if (Result r = check(language, options); !r.ok)
        return r;
    std::vector<std::string> texts;
    if (Result r = literals(language, input, texts); !r.ok)
        return r;
    if (language == Language::C && texts.empty())
        return Result::failure("a C array holds at least one value");

    const std::string type = input.whole ? wholeTypeName(language, *input.whole)
                                         : floatTypeName(language, options.doublePrecision);
    const std::string name = arrayName(language, options);
    const std::string count = std::to_string(texts.size());
    std::string text;
    appendHeader(options.header, text);
    switch (language) {
        case Language::C: {
            // A macro rather than an enum: it is unsigned, as sizes are, and #if reads it.
            const std::string length = upperCase(name) + "_LEN";
            if (input.whole)
                text += "#include <stdint.h>\n\n";
            text += "#define " + length + " " + count + "u\n";
            text += "static const " + type + " " + name + "[" + length + "] = {\n";
            appendBody(texts, options, text);
            text += "};\n";
            break;
        }
        case Language::Cpp:
            text +=
                input.whole ? "#include <array>\n#include <cstdint>\n\n" : "#include <array>\n\n";
            text += "inline constexpr std::array<" + type + ", " + count + "> " + name + "{\n";
            appendBody(texts, options, text);
            text += "};\n";
            break;
        case Language::Rust:
            text += "pub static " + name + ": [" + type + "; " + count + "] = [\n";
            appendBody(texts, options, text);
            text += "];\n";
            break;
    }
    out = std::move(text);
    return Result::success();
}

}  // namespace

Result checkCArray(const OutputOptions& options) {
    return check(Language::C, options);
}
Result writeCArray(const FormatInput& input, std::string& out) {
    return write(Language::C, input, out);
}
Result checkCppArray(const OutputOptions& options) {
    return check(Language::Cpp, options);
}
Result writeCppArray(const FormatInput& input, std::string& out) {
    return write(Language::Cpp, input, out);
}
Result checkRustArray(const OutputOptions& options) {
    return check(Language::Rust, options);
}
Result writeRustArray(const FormatInput& input, std::string& out) {
    return write(Language::Rust, input, out);
}
