#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

// A name that holds one value for the whole table.
struct FormulaConstant {
    std::string_view name;
    double value = 0;
};

// A formula the user wrote, compiled once by muParser and worked out a chunk of values at a time:
// each variable reads its own buffer, one value per slot of the chunk. Besides the library's own
// functions it knows pi and e, round (halves away from zero), floor, ceil, trunc,
// clamp(v, lo, hi), tri, saw and square.
class Formula {
public:
    // The values one call of evaluate works out at most: the length of each variable's buffer.
    static constexpr std::size_t chunkSize = 4096;

    Formula();
    ~Formula();
    Formula(const Formula&) = delete;
    Formula& operator=(const Formula&) = delete;

    // Compiles the text over these variables and constants. A failure is the library's reason
    // and where it found it, in one line: "missing parenthesis at position 6".
    Result compile(const std::string& text, std::span<const std::string_view> variables,
                   std::span<const FormulaConstant> constants);

    // Whether the formula reads variable i (in the order compile was given them); a buffer it
    // does not read need not be filled.
    bool reads(std::size_t variable) const;

    // The buffer of variable i, chunkSize values long.
    std::span<double> buffer(std::size_t variable);

    // The formula's value for slots 0 ... count - 1 of the buffers (count <= chunkSize).
    Result evaluate(std::size_t count, double* out);

    // Why the last evaluate gave NaN where an operator of whole numbers refused its operands:
    // "2.5 & 1: & takes whole numbers of 64 bits"; empty where none did.
    std::string operandFault() const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

// "value inf at index 3 is not finite": a value of the formula no table can hold.
std::string notFinite(double value, std::size_t index);
