#include "output/formats/MemoryInitFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "output/ItemPieces.h"
#include "output/assembler/SizedText.h"

namespace {

constexpr std::string_view defaultLabel = "table";

// The reserved words of VHDL-2008, which hold those of VHDL-93; VHDL reads names in any case.
constexpr auto vhdlReserved = std::to_array<std::string_view>({"abs",
                                                               "access",
                                                               "after",
                                                               "alias",
                                                               "all",
                                                               "and",
                                                               "architecture",
                                                               "array",
                                                               "assert",
                                                               "assume",
                                                               "assume_guarantee",
                                                               "attribute",
                                                               "begin",
                                                               "block",
                                                               "body",
                                                               "buffer",
                                                               "bus",
                                                               "case",
                                                               "component",
                                                               "configuration",
                                                               "constant",
                                                               "context",
                                                               "cover",
                                                               "default",
                                                               "disconnect",
                                                               "downto",
                                                               "else",
                                                               "elsif",
                                                               "end",
                                                               "entity",
                                                               "exit",
                                                               "fairness",
                                                               "file",
                                                               "for",
                                                               "force",
                                                               "function",
                                                               "generate",
                                                               "generic",
                                                               "group",
                                                               "guarded",
                                                               "if",
                                                               "impure",
                                                               "in",
                                                               "inertial",
                                                               "inout",
                                                               "is",
                                                               "label",
                                                               "library",
                                                               "linkage",
                                                               "literal",
                                                               "loop",
                                                               "map",
                                                               "mod",
                                                               "nand",
                                                               "new",
                                                               "next",
                                                               "nor",
                                                               "not",
                                                               "null",
                                                               "of",
                                                               "on",
                                                               "open",
                                                               "or",
                                                               "others",
                                                               "out",
                                                               "package",
                                                               "parameter",
                                                               "port",
                                                               "postponed",
                                                               "procedure",
                                                               "process",
                                                               "property",
                                                               "protected",
                                                               "pure",
                                                               "range",
                                                               "record",
                                                               "register",
                                                               "reject",
                                                               "release",
                                                               "rem",
                                                               "report",
                                                               "restrict",
                                                               "restrict_guarantee",
                                                               "return",
                                                               "rol",
                                                               "ror",
                                                               "select",
                                                               "sequence",
                                                               "severity",
                                                               "shared",
                                                               "signal",
                                                               "sla",
                                                               "sll",
                                                               "sra",
                                                               "srl",
                                                               "strong",
                                                               "subtype",
                                                               "then",
                                                               "to",
                                                               "transport",
                                                               "type",
                                                               "unaffected",
                                                               "units",
                                                               "until",
                                                               "use",
                                                               "variable",
                                                               "vmode",
                                                               "vprop",
                                                               "vunit",
                                                               "wait",
                                                               "when",
                                                               "while",
                                                               "with",
                                                               "xnor",
                                                               "xor"});

const char* formatName(InitFile file) {
    switch (file) {
        case InitFile::Mem:
            return "mem";
        case InitFile::Memb:
            return "memb";
        case InitFile::Mif:
            return "mif";
        case InitFile::Coe:
            return "coe";
        case InitFile::Vhdl:
            return "vhdl";
        case InitFile::Vhdl93:
            return "vhdl93";
    }
    return "";
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

// A VHDL basic identifier: a letter first, then letters, digits and single underscores, not last.
bool isVhdlName(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) ||
        name.back() == '_' || name.find("__") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        return ch < 0x80 && (std::isalnum(ch) || ch == '_');
    });
}

std::string_view labelOf(const OutputOptions& options) {
    return options.label.empty() ? defaultLabel : std::string_view(options.label);
}

constexpr char hexDigitOf[] = "0123456789ABCDEF";

char* writeHexDigits(char* at, std::uint64_t value, std::size_t digits) {
    for (std::size_t k = digits; k-- > 0; value >>= 4)
        at[k] = hexDigitOf[value & 0xF];
    return at + digits;
}

char* writeBinaryDigits(char* at, std::uint32_t value, unsigned bits) {
    for (std::size_t k = bits; k-- > 0; value >>= 1)
        at[k] = static_cast<char>('0' + (value & 1));
    return at + bits;
}

std::string hexDigits(std::uint64_t value, std::size_t digits) {
    std::string text(digits, '0');
    writeHexDigits(text.data(), value, digits);
    return text;
}

std::size_t hexWidth(unsigned bits) {
    return (bits + 3) / 4;
}

// The numbers as the files hold them: each one's two's complement in the width.
struct Words {
    const SizedNumbers& numbers;
    unsigned bits;
    std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << bits) - 1);

    std::size_t size() const { return numbers.size(); }
    std::uint32_t operator[](std::size_t i) const { return numbers.bits(i) & mask; }
    std::size_t hexDigits() const { return hexWidth(bits); }
    char* writeHex(char* at, std::size_t i) const {
        return writeHexDigits(at, (*this)[i], hexDigits());
    }
};

void appendHeader(std::string_view prefix, const std::string& header, std::string& out) {
    if (header.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(header.find('\n', start), header.size());
        out += prefix;
        const std::string_view line = std::string_view(header).substr(start, end - start);
        if (!line.empty()) {
            out += ' ';
            out += line;
        }
        out += '\n';
        if (end == header.size())
            break;
        start = end + 1;
    }
}

// Appends what writeWord writes of each word of [first, last), at most `room` characters each.
template <typename WriteWord>
void appendWords(std::size_t first, std::size_t last, std::size_t room, std::string& out,
                 const WriteWord& writeWord) {
    appendInRoom(out, (last - first) * room, [&](char* at) {
        for (std::size_t i = first; i < last; ++i)
            at = writeWord(at, i);
        return at;
    });
}

void writeReadmem(bool binary, const Words& words, const OutputOptions& options, PieceSink& sink) {
    std::string before;
    appendHeader("//", options.header, before);
    if (options.base)
        before += "@" + hexDigits(*options.base, 8) + "\n";
    const std::size_t room = (binary ? words.bits : words.hexDigits()) + 1;
    writeItemPieces(
        words.size(), itemsPerPiece(1), before, {},
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendWords(first, last, room, out, [&](char* at, std::size_t i) {
                at = binary ? writeBinaryDigits(at, words[i], words.bits) : words.writeHex(at, i);
                *at++ = '\n';
                return at;
            });
        },
        sink);
}

void writeMifText(const Words& words, const OutputOptions& options, PieceSink& sink) {
    std::string before;
    appendHeader("--", options.header, before);
    before += "WIDTH=" + std::to_string(words.bits) + ";\n";
    before += "DEPTH=" + std::to_string(words.size()) + ";\n\n";
    before += "ADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\n\nCONTENT BEGIN\n";
    std::size_t addressDigits = 1;
    while (addressDigits < 16 && (words.size() - 1) >> (4 * addressDigits) != 0)
        ++addressDigits;
    constexpr std::string_view indent = "    ";
    constexpr std::string_view colon = " : ";
    const std::size_t room = indent.size() + addressDigits + colon.size() + words.hexDigits() + 2;
    writeItemPieces(
        words.size(), itemsPerPiece(1), before, "END;\n",
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendWords(first, last, room, out, [&](char* at, std::size_t i) {
                at = std::copy(indent.begin(), indent.end(), at);
                at = writeHexDigits(at, i, addressDigits);
                at = std::copy(colon.begin(), colon.end(), at);
                at = words.writeHex(at, i);
                *at++ = ';';
                *at++ = '\n';
                return at;
            });
        },
        sink);
}

void writeCoeText(const Words& words, const OutputOptions& options, PieceSink& sink) {
    std::string before;
    appendHeader(";", options.header, before);
    before += "memory_initialization_radix=16;\nmemory_initialization_vector=\n";
    const std::size_t room = words.hexDigits() + 2;
    writeItemPieces(
        words.size(), itemsPerPiece(1), before, {},
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendWords(first, last, room, out, [&](char* at, std::size_t i) {
                at = words.writeHex(at, i);
                *at++ = i + 1 == words.size() ? ';' : ',';
                *at++ = '\n';
                return at;
            });
        },
        sink);
}

// Each word as VHDL-2008's sized bit-string literal, 12x"7FF", whose width is the vector's
// whatever the digits; or, for VHDL-93, which has none, as a string of the word's binary digits.
void writeVhdlText(bool vhdl93, const Words& words, const OutputOptions& options, PieceSink& sink) {
    const std::string label(labelOf(options));
    const std::size_t n = words.size();
    std::string before;
    appendHeader("--", options.header, before);
    before += "library ieee;\nuse ieee.std_logic_1164.all;\n\n";
    before += "package " + label + "_pkg is\n";
    before += "    type " + label + "_t is array (0 to " + std::to_string(n - 1) +
              ") of std_logic_vector(" + std::to_string(words.bits - 1) + " downto 0);\n";
    before += "    constant " + label + " : " + label + "_t := (\n";
    const std::string literalStart = vhdl93 ? "\"" : std::to_string(words.bits) + "x\"";
    const std::size_t digits = vhdl93 ? words.bits : words.hexDigits();
    constexpr std::string_view lineIndent = "        ";
    // One element alone in parentheses is an expression, not an aggregate: it takes a name.
    const std::string_view single = n == 1 ? "0 => " : "";
    const std::size_t room = lineIndent.size() + single.size() + literalStart.size() + digits + 3;
    const std::size_t perLine = options.perLine.value_or(defaultPerLine);
    writeItemPieces(
        n, itemsPerPiece(perLine), before, "    );\nend package;\n",
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendWords(first, last, room, out, [&](char* at, std::size_t i) {
                if (i % perLine == 0)
                    at = std::copy(lineIndent.begin(), lineIndent.end(), at);
                else
                    *at++ = ' ';
                at = std::copy(single.begin(), single.end(), at);
                at = std::copy(literalStart.begin(), literalStart.end(), at);
                at = vhdl93 ? writeBinaryDigits(at, words[i], words.bits) : words.writeHex(at, i);
                *at++ = '"';
                if (i + 1 < n)
                    *at++ = ',';
                if ((i + 1) % perLine == 0 || i + 1 == n)
                    *at++ = '\n';
                return at;
            });
        },
        sink);
}

}  // namespace

template <InitFile file>
Result checkMemoryInit(const OutputOptions& options) {
    const std::string format = std::string("--format ") + formatName(file);
    if (options.base && *options.base > 0xFFFFFFFF)
        return Result::failure(format + ": the base address is a word address below 2^32");
    if (options.perLine && (*options.perLine < minPerLine || *options.perLine > maxPerLine))
        return Result::failure("values per line must be " + std::to_string(minPerLine) + " to " +
                               std::to_string(maxPerLine));
    if (file == InitFile::Vhdl || file == InitFile::Vhdl93) {
        const std::string_view label = labelOf(options);
        if (!isVhdlName(label))
            return Result::failure("\"" + std::string(label) + "\" is not a name in VHDL");
        const std::string lower = lowerCase(label);
        if (std::find(vhdlReserved.begin(), vhdlReserved.end(), lower) != vhdlReserved.end())
            return Result::failure("\"" + std::string(label) + "\" is a reserved word in VHDL");
    }
    return Result::success();
}

template <InitFile file>
Result writeMemoryInitPieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (Result r = checkMemoryInit<file>(options); !r.ok)
        return r;
    const Words words{*input.numbers, numberBits(*options.size)};
    const bool addressed = file == InitFile::Mem || file == InitFile::Memb;
    if (words.size() == 0 && !addressed)
        return Result::failure(std::string("--format ") + formatName(file) +
                               " holds at least one value");
    // $readmemh takes 32-bit word addresses, as the images take byte addresses.
    if (addressed && options.base.value_or(0) + words.size() > std::uint64_t{1} << 32)
        return Result::failure(std::string("--format ") + formatName(file) +
                               ": the table ends beyond address 2^32");
    switch (file) {
        case InitFile::Mem:
        case InitFile::Memb:
            writeReadmem(file == InitFile::Memb, words, options, sink);
            break;
        case InitFile::Mif:
            writeMifText(words, options, sink);
            break;
        case InitFile::Coe:
            writeCoeText(words, options, sink);
            break;
        case InitFile::Vhdl:
        case InitFile::Vhdl93:
            writeVhdlText(file == InitFile::Vhdl93, words, options, sink);
            break;
    }
    return Result::success();
}

template Result checkMemoryInit<InitFile::Mem>(const OutputOptions&);
template Result writeMemoryInitPieces<InitFile::Mem>(const FormatInput&, PieceSink&);
template Result checkMemoryInit<InitFile::Memb>(const OutputOptions&);
template Result writeMemoryInitPieces<InitFile::Memb>(const FormatInput&, PieceSink&);
template Result writeMemoryInitPieces<InitFile::Mif>(const FormatInput&, PieceSink&);
template Result writeMemoryInitPieces<InitFile::Coe>(const FormatInput&, PieceSink&);
template Result checkMemoryInit<InitFile::Vhdl>(const OutputOptions&);
template Result writeMemoryInitPieces<InitFile::Vhdl>(const FormatInput&, PieceSink&);
template Result checkMemoryInit<InitFile::Vhdl93>(const OutputOptions&);
template Result writeMemoryInitPieces<InitFile::Vhdl93>(const FormatInput&, PieceSink&);
