#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/Result.h"
#include "output/numbers/SizedBytes.h"
#include "output/numbers/WholeNumbers.h"

// One cell of the matrix: a preset's text of one size and signedness, and its raw bytes.
struct MatrixCase {
    std::string preset;
    WholeSize size = WholeSize::Byte;
    Signedness signedness = Signedness::Unsigned;
    bool hex = false;
    std::size_t perLine = 8;
    std::size_t count = 0;
    std::string label;
    bool header = false;                      // a comment line before the label
    ByteOrder byteOrder = ByteOrder::Little;  // of the assembler's output
    std::optional<ByteOrder> endian;          // the order to ask for; else the preset's own
};

struct Produced {
    std::string text;   // assembler source
    std::string bytes;  // the same table's raw bytes
};

// Makes the text and the bytes of one table of count values that reaches both ends of the
// case's size and signedness. Which table is the producer's to choose; the check reads the ends
// back from the bytes.
Result produce(const MatrixCase& matrixCase, Produced& outProduced);
