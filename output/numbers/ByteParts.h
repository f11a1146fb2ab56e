#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "output/numbers/WholeNumbers.h"

// One byte of each whole number, as a table of its own: code for 8-bit processors keeps a word
// table as a table of its low bytes and one of its high bytes (lda sintab_lo,x / lda sintab_hi,x).
struct BytePart {
    std::string name;  // lo and hi of a word, b0 ... b3 of a long, low byte first
    unsigned byte = 0;
};

// Reads --split's list: the parts' names, each once, in the order their tables are written.
Result readByteParts(std::string_view list, std::vector<BytePart>& outParts);

// Whether a number of the size has every part: lo and hi for a word, b0 ... b3 for a long.
Result checkByteParts(const std::vector<BytePart>& parts, WholeSize size);

// The list as --split writes it: "lo,hi".
std::string bytePartList(const std::vector<BytePart>& parts);
