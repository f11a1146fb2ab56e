/*
 * Makes a table inside the test process by calling the library, and hands back both its assembler
 * text and its raw bytes. Both come from the same SizedTable, so a difference after assembly
 * cannot come from different numbers. The preset is looked up first, and any failed step returns
 * its Result at once, which can leave outProduced partly filled.
 */
#include <vector>

#include "Producer.h"
#include "output/AssemblerPresets.h"
#include "output/SizedText.h"

namespace {

// From the lowest number to the highest in even steps, most of them fractions to be rounded.
std::vector<double> rangeTable(WholeSize size, Signedness signedness, std::size_t count) {
    const auto lowest = static_cast<double>(lowestNumber(size, signedness));
    const auto highest = static_cast<double>(highestNumber(size, signedness));
    std::vector<double> values(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Needs a count of at least 2 to reach both ends. Three unsigned bytes give 0, 127.5 and
        // 255.
        values[k] =
            lowest + (highest - lowest) * static_cast<double>(k) / static_cast<double>(count - 1);
    }
    // Set outright, so that floating-point error in the step above cannot leave the last value
    // beside the end.
    values.back() = highest;
    return values;
}

}  // namespace

Result produce(const MatrixCase& matrixCase, Produced& outProduced) {
    const AssemblerSyntax* const syntax = findPreset(matrixCase.preset);
    if (!syntax)
        return Result::failure("no preset " + matrixCase.preset);

    SizeOptions sizeOptions;
    sizeOptions.size = matrixCase.size;
    sizeOptions.signedness = matrixCase.signedness;
    SizedTable table;
    if (Result r = makeSized(rangeTable(matrixCase.size, matrixCase.signedness, matrixCase.count),
                             sizeOptions, table);
        !r.ok) {
        return r;
    }

    SizedTextOptions textOptions;
    textOptions.hex = matrixCase.hex;
    textOptions.perLine = matrixCase.perLine;
    textOptions.label = matrixCase.label;
    if (matrixCase.header)
        textOptions.header = "sine table, remade by the assembler check";
    if (Result r = makeSizedText(table, *syntax, textOptions, outProduced.text); !r.ok)
        return r;
    outProduced.bytes = sizedBytes(table, matrixCase.byteOrder);
    return Result::success();
}
