#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "output/numbers/HexNumber.h"
#include "output/numbers/SizedBytes.h"
#include "output/numbers/WholeNumbers.h"

// How one assembler family writes sized data: what the text builder needs to know of it.
struct AssemblerSyntax {
    std::string name;  // for messages
    // By size, then signedness; empty where the assembler has no directive for it.
    std::array<std::array<std::string, 2>, 3> directives;
    // Whether the directive of a signed table takes "-5"; otherwise the two's complement is
    // written, as "251" or "$FB".
    bool negativeNumbers = true;
    std::string indent;  // before each directive
    // Whether a directive in column 1 is read as a label, so the indent must start with a blank.
    bool needsIndent = false;
    HexStyle hexStyle = HexStyle::Dollar;
    std::string separator;      // between numbers
    std::string commentPrefix;  // starts a comment line
    std::string labelSuffix;    // after a label's name in column 1
    ByteOrder byteOrder = ByteOrder::Little;
    // The hexadecimal styles the assembler reads as numbers; every style when empty.
    std::vector<HexStyle> hexStyles;
    // The longest line the assembler reads, its line feed not counted; no limit when 0.
    std::size_t longestLine = 0;

    const std::string& directive(WholeSize size, Signedness signedness) const {
        return directives[static_cast<std::size_t>(size)][static_cast<std::size_t>(signedness)];
    }
};
