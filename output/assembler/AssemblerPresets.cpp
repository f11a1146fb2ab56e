#include "output/assembler/AssemblerPresets.h"

#include <algorithm>
#include <vector>

namespace {

using Directives = std::array<std::array<std::string, 2>, 3>;

// The same directive whatever the signedness: the assembler takes either kind of number.
Directives eitherSign(const char* byte, const char* word, const char* longWord) {
    return {{{byte, byte}, {word, word}, {longWord, longWord}}};
}

std::vector<AssemblerSyntax> makePresets() {
    return {
        // vasm and Devpac: a blank in the operands starts the comment, so no blank after commas.
        {.name = "motorola",
         .directives = eitherSign("dc.b", "dc.w", "dc.l"),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = true,
         .hexStyle = HexStyle::Dollar,
         .separator = ",",
         .commentPrefix = ";",
         .labelSuffix = "",
         .byteOrder = ByteOrder::Big,
         .hexStyles = {HexStyle::Dollar, HexStyle::H}},
        // dasm crashes on a line of more than 512 characters.
        {.name = "dasm",
         .directives = eitherSign("dc.b", "dc.w", "dc.l"),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = true,
         .hexStyle = HexStyle::Dollar,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = "",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::Dollar, HexStyle::ZeroX},
         .longestLine = 512},
        // ca65 refuses a negative number in every data directive: "Range error".
        {.name = "ca65",
         .directives = eitherSign(".byte", ".word", ".dword"),
         .negativeNumbers = false,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::Dollar,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = ":",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::Dollar, HexStyle::H}},
        // 64tass's .byte, .word and .dword take only numbers that are not negative.
        {.name = "64tass",
         .directives = {{{".byte", ".char"}, {".word", ".sint"}, {".dword", ".dint"}}},
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::Dollar,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = "",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::Dollar}},
        {.name = "acme",
         .directives = eitherSign("!8", "!16", "!32"),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::Dollar,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = "",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::Dollar, HexStyle::ZeroX}},
        // NASM reads $FF as a name; $0FF would do, 0x is plainer.
        {.name = "nasm",
         .directives = eitherSign("db", "dw", "dd"),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::ZeroX,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = ":",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::ZeroX, HexStyle::H}},
        // GNU as reads $FF as a symbol on some targets and 0FFh on none; "#" starts a comment
        // line on every target; ";" separates statements on most.
        {.name = "gas",
         .directives = eitherSign(".byte", ".2byte", ".4byte"),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::ZeroX,
         .separator = ", ",
         .commentPrefix = "#",
         .labelSuffix = ":",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::ZeroX}},
        // Neither pasmo nor z80asm has a 32-bit directive.
        {.name = "z80",
         .directives = eitherSign("defb", "defw", ""),
         .negativeNumbers = true,
         .indent = "\t",
         .needsIndent = false,
         .hexStyle = HexStyle::H,
         .separator = ", ",
         .commentPrefix = ";",
         .labelSuffix = ":",
         .byteOrder = ByteOrder::Little,
         .hexStyles = {HexStyle::Dollar, HexStyle::ZeroX, HexStyle::H}},
    };
}

}  // namespace

std::span<const AssemblerSyntax> assemblerPresets() {
    static const std::vector<AssemblerSyntax> presets = makePresets();
    return presets;
}

const AssemblerSyntax* findPreset(std::string_view name) {
    const std::span<const AssemblerSyntax> presets = assemblerPresets();
    const auto found =
        std::find_if(presets.begin(), presets.end(),
                     [name](const AssemblerSyntax& preset) { return preset.name == name; });
    return found == presets.end() ? nullptr : &*found;
}
