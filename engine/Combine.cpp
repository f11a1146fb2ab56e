#include "engine/Combine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/HotLoops.h"
#include "engine/Parallel.h"

namespace {

// Each combination works in double from the single values of A and B.
template <Combination combination>
double combineValues(double a, double b, double mixDivisor) {
    if constexpr (combination == Combination::Sum)
        return a + b;
    else if constexpr (combination == Combination::AMinusB)
        return a - b;
    else if constexpr (combination == Combination::BMinusA)
        return b - a;
    else if constexpr (combination == Combination::Mean)
        return (a + b) / 2;
    else
        return a * b / mixDivisor;
}

// One loop per combination, chosen once, so that each loop runs on whole vectors of values.
template <Combination combination>
void combineAll(const SingleTable& tableA, const SingleTable& tableB, std::size_t first,
                std::size_t last, double mixDivisor, DoubleTable& tableC) {
    for (std::size_t k = first; k < last; ++k) {
        tableC[k] = combineValues<combination>(tableA[k], tableB[k], mixDivisor);
    }
}

void combineRange(Combination combination, const SingleTable& tableA, const SingleTable& tableB,
                  std::size_t first, std::size_t last, double mixDivisor, DoubleTable& tableC) {
    hotLoop([&]() HOT_LOOP_BODY {
        switch (combination) {
            case Combination::Sum:
                return combineAll<Combination::Sum>(tableA, tableB, first, last, mixDivisor,
                                                    tableC);
            case Combination::AMinusB:
                return combineAll<Combination::AMinusB>(tableA, tableB, first, last, mixDivisor,
                                                        tableC);
            case Combination::BMinusA:
                return combineAll<Combination::BMinusA>(tableA, tableB, first, last, mixDivisor,
                                                        tableC);
            case Combination::Mean:
                return combineAll<Combination::Mean>(tableA, tableB, first, last, mixDivisor,
                                                     tableC);
            case Combination::Mix:
                return combineAll<Combination::Mix>(tableA, tableB, first, last, mixDivisor,
                                                    tableC);
        }
    });
}

// A loop over a whole table, all cores sharing a large one.
template <typename Loop>
void inParallel(std::size_t values, Loop loop) {
    forEachRange(values, rangeCount(values, minimumPerThread), 1,
                 [&](std::size_t, std::size_t first, std::size_t last) { loop(first, last); });
}

double mixDivisor(const ParamSet& paramsA, const ParamSet& paramsB) {
    return (static_cast<double>(paramsA.range) + static_cast<double>(paramsB.range)) / 2.3;
}

// The extremes scan in C's order: an equal value replaces the extreme found so far.
void scanExtremes(const DoubleTable& tableC, std::size_t values, float& lo, float& hi) {
    lo = static_cast<float>(tableC[0]);
    hi = lo;
    for (std::size_t k = 0; k < values; ++k) {
        const auto c = static_cast<float>(tableC[k]);
        if (lo >= c) {
            lo = c;
        }
        if (c >= hi) {
            hi = c;
        }
    }
}

// Singles as whole numbers in the order of their values, -0 just below +0, NaN beyond infinity;
// the mapping is its own inverse.
std::int32_t orderKey(float value) {
    const auto bits = std::bit_cast<std::int32_t>(value);
    return bits ^ ((bits >> 31) & 0x7fffffff);
}

float fromOrderKey(std::int32_t key) {
    return std::bit_cast<float>(key ^ ((key >> 31) & 0x7fffffff));
}

// Equal singles differ only as zeros of two signs; the scan keeps the last of them.
float lastZero(const DoubleTable& tableC, std::size_t values) {
    for (std::size_t k = values; k-- > 0;) {
        const auto c = static_cast<float>(tableC[k]);
        if (c == 0) {
            return c;
        }
    }
    return 0;
}

struct KeyBounds {
    std::int32_t low;
    std::int32_t high;
};

KeyBounds keyBounds(const DoubleTable& tableC, std::size_t first, std::size_t last) {
    return hotLoop([&]() HOT_LOOP_BODY -> KeyBounds {
        std::int32_t lowKey = orderKey(static_cast<float>(tableC[first]));
        std::int32_t highKey = lowKey;
        for (std::size_t k = first; k < last; ++k) {
            const std::int32_t key = orderKey(static_cast<float>(tableC[k]));
            lowKey = std::min(lowKey, key);
            highKey = std::max(highKey, key);
        }
        return {lowKey, highKey};
    });
}

// The extremes are found and kept in single precision, C's values rounded to singles. They are
// exactly those of the scan in C's order, found through the order keys so the loop vectorizes
// and the ranges of a large table are scanned at once, their least and greatest keys joined.
void storeExtremes(const DoubleTable& tableC, std::size_t values, ParamSet& paramsC) {
    const std::size_t parts = rangeCount(values, minimumPerThread);
    std::vector<KeyBounds> bounds(parts, keyBounds(tableC, 0, 0));
    forEachRange(values, parts, 1, [&](std::size_t part, std::size_t first, std::size_t last) {
        if (first < last)
            bounds[part] = keyBounds(tableC, first, last);
    });
    std::int32_t lowKey = bounds[0].low;
    std::int32_t highKey = bounds[0].high;
    for (const KeyBounds& b : bounds) {
        lowKey = std::min(lowKey, b.low);
        highKey = std::max(highKey, b.high);
    }
    float lo = fromOrderKey(lowKey);
    float hi = fromOrderKey(highKey);
    if (std::isnan(lo) || std::isnan(hi)) {
        scanExtremes(tableC, values, lo, hi);
    } else {
        if (lo == 0) {
            lo = lastZero(tableC, values);
        }
        if (hi == 0) {
            hi = lastZero(tableC, values);
        }
    }
    paramsC.minValue = lo;
    paramsC.maxValue = hi;
    paramsC.range = hi - lo;
}

// An extreme or a range no single can hold could never be drawn or sent back into A or B.
bool extremesFit(const ParamSet& paramsC) {
    return std::isfinite(paramsC.minValue) && std::isfinite(paramsC.maxValue) &&
           std::isfinite(paramsC.range);
}

void copyValues(const SingleTable& source, std::size_t first, std::size_t last,
                DoubleTable& tableC) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            tableC[k] = source[k];
        }
    });
}

void valuesAsSingles(const DoubleTable& tableC, std::size_t first, std::size_t last,
                     SingleTable& table) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            table[k] = static_cast<float>(tableC[k]);
        }
    });
}

}  // namespace

void copyToC(const SingleTable& source, const ParamSet& sourceParams, DoubleTable& tableC,
             ParamSet& paramsC) {
    reallocate(tableC, slotCount(sourceParams.count));
    paramsC = sourceParams;
    inParallel(valueCount(sourceParams.count), [&](std::size_t first, std::size_t last) {
        copyValues(source, first, last, tableC);
    });
}

Result combine(Combination combination, const SingleTable& tableA, const ParamSet& paramsA,
               const SingleTable& tableB, const ParamSet& paramsB, DoubleTable& tableC,
               ParamSet& paramsC) {
    if (paramsA.count != paramsB.count) {
        return Result::failure("The # of Values from A and B are not equal");
    }
    reallocate(tableC, slotCount(paramsA.count));
    paramsC = paramsA;
    const std::size_t values = valueCount(paramsA.count);
    const double divisor = mixDivisor(paramsA, paramsB);
    inParallel(values, [&](std::size_t first, std::size_t last) {
        combineRange(combination, tableA, tableB, first, last, divisor, tableC);
    });
    return storeCombinedExtremes(tableC, values, paramsC);
}

Result storeCombinedExtremes(const DoubleTable& tableC, std::size_t values, ParamSet& paramsC) {
    storeExtremes(tableC, values, paramsC);
    if (!extremesFit(paramsC)) {
        return Result::failure("Bad combination. Values are out of range");
    }
    if (paramsC.range == 0) {
        return Result::failure("Bad combination. Values cross each other out");
    }
    return Result::success();
}

void transferFromC(const DoubleTable& tableC, const ParamSet& paramsC, SingleTable& table,
                   ParamSet& params) {
    params.count = paramsC.count;
    params.minValue = paramsC.minValue;
    params.maxValue = paramsC.maxValue;
    params.range = paramsC.range;
    params.step = paramsC.step;
    reallocate(table, slotCount(params.count));
    inParallel(valueCount(params.count), [&](std::size_t first, std::size_t last) {
        valuesAsSingles(tableC, first, last, table);
    });
}
