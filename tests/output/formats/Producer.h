#pragma once

#include <string>

#include "engine/Result.h"
#include "output/OutputOptions.h"

// A table as the command line makes it: C as a copy of a sine of A, or as the mean of A's sine
// and B's, which is no single.
struct TableRecipe {
    std::string sineA;  // START,END,COUNT,MIN,MAX
    std::string sineB;  // empty: C is A
};

struct Produced {
    std::string output;
    // The table's own numbers as raw little-endian bytes: each whole number in its size, as
    // --binary --endian little writes it, else each of C's values as a double.
    std::string reference;
};

// Writes table C of the recipe in options.format with the options, a large table's pieces made on
// several threads; a reference of other than the recipe's count of numbers is a failure.
Result produce(const TableRecipe& recipe, const OutputOptions& options, Produced& outProduced);
