#include "output/MemoryInitFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "output/SizedText.h"

namespace {

// The layout a public function stands for. Mem and Memb share a writer, may carry a base address
// and may be empty; the other three need at least one word.
enum class InitFile { Mem, Memb, Mif, Coe, Vhdl };

// Stands in when no label is given. Only the VHDL layout writes a name, and check refuses a label
// for the others.
constexpr std::string_view defaultLabel = "table";

// The reserved words of VHDL-2008, which reads names in any case.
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

// The name as failure messages show it after --format. A new layout needs a case here, or its
// messages would end in the empty text returned after the switch.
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
    }
    return "";
}

// The characters go in as unsigned char because tolower is undefined for negative values other
// than EOF, which a plain char above 0x7F may be.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

// A VHDL basic identifier: a letter first, then letters, digits and single underscores, not last.
bool isVhdlName(std::string_view name) {
    // The test for an empty name comes first, as front and back need a character. "1a", "a_" and
    // "a__b" are refused here, while "a_b1" goes on to the test of each character.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) ||
        name.back() == '_' || name.find("__") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        // isalnum follows the locale and may accept letters beyond ASCII, so bytes from 0x80 up
        // are refused before it is asked. The first character passes through this test too.
        return ch < 0x80 && (std::isalnum(ch) || ch == '_');
    });
}

// Both check and writeVhdlText take the name from here, so the name that was checked is the one
// written. The view may point into options, which must outlive it.
std::string_view labelOf(const OutputOptions& options) {
    return options.label.empty() ? defaultLabel : std::string_view(options.label);
}

// Looks at the options alone, so it can run before any table is made, and returns the first
// refusal it meets. The writers rely on what it has settled: a size that is set, a word width
// within that size, a values-per-line count in range and, for VHDL, a usable name.
Result check(InitFile file, const OutputOptions& options) {
    const std::string format = std::string("--format ") + formatName(file);
    if (!options.size)
        return Result::failure(format + " needs --size");
    // The writers below read none of these options, so they are refused rather than passed over
    // without a word.
    if (options.hex || options.hexStyle || options.directive || options.indent || options.comment ||
        options.byteOrder || options.wavetable || options.recordBytes || options.rate)
        return Result::failure(format +
                               " takes no hex, directive, indent, comment, byte order, record "
                               "bytes, rate or wavetable");
    // Only these two layouts have an "@" line that can carry a base address.
    const bool addressed = file == InitFile::Mem || file == InitFile::Memb;
    if (options.base && !addressed)
        return Result::failure(format + " takes no base address");
    // writeReadmem prints the base in 8 hexadecimal digits, so a larger one would lose its top:
    // 0x100000000 would come out as 00000000.
    if (options.base && *options.base > 0xFFFFFFFF)
        return Result::failure(format + ": the base address is a word address below 2^32");
    // Checked for all five layouts, though only the VHDL writer breaks its lines by this count.
    // There it is a divisor, so it must not be 0.
    if (options.perLine < minPerLine || options.perLine > maxPerLine)
        return Result::failure("values per line must be " + std::to_string(minPerLine) + " to " +
                               std::to_string(maxPerLine));
    if (file != InitFile::Vhdl && !options.label.empty())
        return Result::failure(format + " takes no label");
    // The label is tested after the default has been put in, so the default has to meet the same
    // rules as a given name.
    if (file == InitFile::Vhdl) {
        const std::string_view label = labelOf(options);
        if (!isVhdlName(label))
            return Result::failure("\"" + std::string(label) + "\" is not a name in VHDL");
        // The reserved words are listed in lower case and VHDL ignores case in names, so "Signal"
        // is compared as "signal" and refused.
        const std::string lower = lowerCase(label);
        if (std::find(vhdlReserved.begin(), vhdlReserved.end(), lower) != vhdlReserved.end())
            return Result::failure("\"" + std::string(label) + "\" is a reserved word in VHDL");
    }
    // The word may be narrower than the size but not wider: a 12-bit word fits a 16-bit size, a
    // 17-bit word does not. Words builds its mask from this width and counts on the bound.
    const unsigned bits = numberBits(*options.size);
    if (bits < 1 || bits > wholeSizeBits(options.size->size))
        return Result::failure("--bits must be 1 to " +
                               std::to_string(wholeSizeBits(options.size->size)) + " for a " +
                               wholeSizeName(options.size->size));
    return Result::success();
}

// Each number's two's complement in the width.
std::vector<std::uint32_t> words(const SizedTable& table, unsigned bits) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    std::vector<std::uint32_t> masked(table.bits.size());
    std::transform(table.bits.begin(), table.bits.end(), masked.begin(),
                   [mask](std::uint32_t word) { return static_cast<std::uint32_t>(word & mask); });
    return masked;
}

std::string hexDigits(std::uint64_t value, std::size_t digits) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text(digits, '0');
    for (std::size_t k = digits; k-- > 0; value >>= 4)
        text[k] = hex[value & 0xF];
    return text;
}

std::string binaryDigits(std::uint32_t value, unsigned bits) {
    std::string text(bits, '0');
    for (std::size_t k = bits; k-- > 0; value >>= 1)
        text[k] = static_cast<char>('0' + (value & 1));
    return text;
}

// Rounded up, since a digit holds four bits: 12 bits take 3 digits, 13 bits take 4 and a single
// bit takes 1.
std::size_t hexWidth(unsigned bits) {
    return (bits + 3) / 4;
}

// Puts the prefix before each line of the header, as a line without it would be read as part of
// the data. With "//", the header "a\n\nb" gives the lines "// a", "//" and "// b". An empty
// header adds nothing.
void appendHeader(std::string_view prefix, const std::string& header, std::string& out) {
    if (header.empty())
        return;
    std::size_t start = 0;
    while (true) {
        // The last line has no break after it; find then gives npos, and min makes the end of the
        // header of it.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        out += prefix;
        const std::string_view line = std::string_view(header).substr(start, end - start);
        // An empty line gets the prefix alone, without a trailing space.
        if (!line.empty()) {
            out += ' ';
            out += line;
        }
        out += '\n';
        // Tested after the line is written, so a header that ends in a break adds one more line
        // with only the prefix.
        if (end == header.size())
            break;
        start = end + 1;
    }
}

void writeReadmem(bool binary, const std::vector<std::uint32_t>& numbers, unsigned bits,
                  const OutputOptions& options, std::string& out) {
    appendHeader("//", options.header, out);
    if (options.base)
        out += "@" + hexDigits(*options.base, 8) + "\n";
    for (const std::uint32_t word : numbers) {
        out += binary ? binaryDigits(word, bits) : hexDigits(word, hexWidth(bits));
        out += '\n';
    }
}

void writeMifText(const std::vector<std::uint32_t>& numbers, unsigned bits,
                  const OutputOptions& options, std::string& out) {
    appendHeader("--", options.header, out);
    out += "WIDTH=" + std::to_string(bits) + ";\n";
    out += "DEPTH=" + std::to_string(numbers.size()) + ";\n\n";
    out += "ADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\n\nCONTENT BEGIN\n";
    std::size_t addressDigits = 1;
    while (addressDigits < 16 && (numbers.size() - 1) >> (4 * addressDigits) != 0)
        ++addressDigits;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out += "    " + hexDigits(i, addressDigits) + " : " +
               hexDigits(numbers[i], hexWidth(bits)) + ";\n";
    out += "END;\n";
}

void writeCoeText(const std::vector<std::uint32_t>& numbers, unsigned bits,
                  const OutputOptions& options, std::string& out) {
    appendHeader(";", options.header, out);
    out += "memory_initialization_radix=16;\nmemory_initialization_vector=\n";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out += hexDigits(numbers[i], hexWidth(bits));
        out += i + 1 == numbers.size() ? ";\n" : ",\n";
    }
}

// A VHDL-2008 sized bit-string literal, 12x"7FF": its width is the vector's whatever the digits.
std::string vhdlWord(std::uint32_t word, unsigned bits) {
    return std::to_string(bits) + "x\"" + hexDigits(word, hexWidth(bits)) + "\"";
}

void writeVhdlText(const std::vector<std::uint32_t>& numbers, unsigned bits,
                   const OutputOptions& options, std::string& out) {
    const std::string label(labelOf(options));
    appendHeader("--", options.header, out);
    out += "library ieee;\nuse ieee.std_logic_1164.all;\n\n";
    out += "package " + label + "_pkg is\n";
    out += "    type " + label + "_t is array (0 to " + std::to_string(numbers.size() - 1) +
           ") of std_logic_vector(" + std::to_string(bits - 1) + " downto 0);\n";
    out += "    constant " + label + " : " + label + "_t := (\n";
    // One element alone in parentheses is an expression, not an aggregate: it takes a name.
    if (numbers.size() == 1)
        out += "        0 => " + vhdlWord(numbers.front(), bits) + "\n";
    for (std::size_t i = 0; numbers.size() > 1 && i < numbers.size(); ++i) {
        const bool lineStart = i % options.perLine == 0;
        out += lineStart ? "        " : " ";
        out += vhdlWord(numbers[i], bits);
        if (i + 1 < numbers.size())
            out += ',';
        if ((i + 1) % options.perLine == 0 || i + 1 == numbers.size())
            out += '\n';
    }
    out += "    );\nend package;\n";
}

Result write(InitFile file, const FormatInput& input, std::string& out) {
    const OutputOptions& options = input.options;
    if (Result r = check(file, options); !r.ok)
        return r;
    if (!input.whole)
        return Result::failure(std::string("--format ") + formatName(file) + " needs --size");
    const unsigned bits = numberBits(*options.size);
    const std::vector<std::uint32_t> numbers = words(*input.whole, bits);
    const bool addressed = file == InitFile::Mem || file == InitFile::Memb;
    if (numbers.empty() && !addressed)
        return Result::failure(std::string("--format ") + formatName(file) +
                               " holds at least one value");
    std::string text;
    switch (file) {
        case InitFile::Mem:
        case InitFile::Memb:
            writeReadmem(file == InitFile::Memb, numbers, bits, options, text);
            break;
        case InitFile::Mif:
            writeMifText(numbers, bits, options, text);
            break;
        case InitFile::Coe:
            writeCoeText(numbers, bits, options, text);
            break;
        case InitFile::Vhdl:
            writeVhdlText(numbers, bits, options, text);
            break;
    }
    out = std::move(text);
    return Result::success();
}

}  // namespace

Result checkMem(const OutputOptions& options) {
    return check(InitFile::Mem, options);
}
Result writeMem(const FormatInput& input, std::string& out) {
    return write(InitFile::Mem, input, out);
}
Result checkMemb(const OutputOptions& options) {
    return check(InitFile::Memb, options);
}
Result writeMemb(const FormatInput& input, std::string& out) {
    return write(InitFile::Memb, input, out);
}
Result checkMif(const OutputOptions& options) {
    return check(InitFile::Mif, options);
}
Result writeMif(const FormatInput& input, std::string& out) {
    return write(InitFile::Mif, input, out);
}
Result checkCoe(const OutputOptions& options) {
    return check(InitFile::Coe, options);
}
Result writeCoe(const FormatInput& input, std::string& out) {
    return write(InitFile::Coe, input, out);
}
Result checkVhdl(const OutputOptions& options) {
    return check(InitFile::Vhdl, options);
}
Result writeVhdl(const FormatInput& input, std::string& out) {
    return write(InitFile::Vhdl, input, out);
}
