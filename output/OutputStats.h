#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Result.h"
#include "output/numbers/NumberForm.h"
#include "output/numbers/WholeNumbers.h"

// What was written, and how far the numbers written lie from the exact values: each entry's
// value worked out in double, before any table stored it (C's own values where none are given).
struct OutputStats {
    std::size_t values = 0;
    double min = 0;  // of the numbers written; 0 without values
    double max = 0;
    std::optional<std::uint64_t> bytes;  // of data, where the size of each value is known
    double maxError = 0;                 // the largest |exact value - the number written|
    double rmsError = 0;                 // the root mean square of the same differences
    double maxUlp = 0;  // the largest difference in units of the last place of the number written
    double rmsUlp = 0;  // the root mean square of the same
    std::string precision;  // the tables' arithmetic, "single" or "double"; empty when unknown
};

// The whole numbers of a size, each in their signedness, against the values they were made from;
// the last place of a whole number is 1.
OutputStats sizedStats(std::span<const double> values, const SizedNumbers& numbers,
                       std::span<const double> exact = {});

// The numbers a form writes, read back from their text, so that the digits it drops count: the
// "Floating P" form writes seven digits of the single, "Integer" fifteen of the floor, and the
// last place is the last digit the form keeps. Fails with the text builder's message when the
// form cannot hold a value.
Result formStats(std::span<const double> values, NumberForm form, OutputStats& outStats,
                 std::span<const double> exact = {});

// The values as a format writes them in binary floating point, exactly: each as a single, or
// as the double it is; the last place is the spacing of singles or doubles there.
OutputStats floatingStats(std::span<const double> values, bool doublePrecision,
                          std::span<const double> exact = {});

// One line, "values=256 min=0 max=63 bytes=256 max_error=0.5 rms_error=0.288675 max_ulp=0.5
// rms_ulp=0.288675 precision=single": min and max in the fewest digits that read back exactly,
// the errors to six digits; min and max are left out without values, bytes where unknown, the
// precision where it is not known.
std::string statsLine(const OutputStats& stats);
