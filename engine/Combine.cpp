#include "engine/Combine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/HotLoops.h"
#include "engine/Parallel.h"

namespace {

// Each combination works in double from the values of A and B.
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
template <Combination combination, typename Real>
void combineAll(const Table<Real>& tableA, const Table<Real>& tableB, std::size_t first,
                std::size_t last, double mixDivisor, DoubleTable& tableC) {
    for (std::size_t k = first; k < last; ++k) {
        tableC[k] = combineValues<combination>(tableA[k], tableB[k], mixDivisor);
    }
}

template <typename Real>
void combineRange(Combination combination, const Table<Real>& tableA, const Table<Real>& tableB,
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

template <typename Real>
double mixDivisor(const BasicParamSet<Real>& paramsA, const BasicParamSet<Real>& paramsB) {
    return (static_cast<double>(paramsA.range) + static_cast<double>(paramsB.range)) / 2.3;
}

// The extremes scan in C's order: an equal value replaces the extreme found so far.
template <typename Real>
void scanExtremes(const DoubleTable& tableC, std::size_t values, Real& lo, Real& hi) {
    lo = static_cast<Real>(tableC[0]);
    hi = lo;
    for (std::size_t k = 0; k < values; ++k) {
        const auto c = static_cast<Real>(tableC[k]);
        if (lo >= c) {
            lo = c;
        }
        if (c >= hi) {
            hi = c;
        }
    }
}

// Singles or doubles as whole numbers of their width in the order of their values, -0 just
// below +0, NaN beyond infinity; the mapping is its own inverse.
template <typename Real>
using OrderKey = std::conditional_t<sizeof(Real) == 4, std::int32_t, std::int64_t>;

template <typename Key>
Key flipNegative(Key bits) {
    return bits ^ ((bits >> (sizeof(Key) * 8 - 1)) & std::numeric_limits<Key>::max());
}

template <typename Real>
OrderKey<Real> orderKey(Real value) {
    return flipNegative(std::bit_cast<OrderKey<Real>>(value));
}

template <typename Real>
Real fromOrderKey(OrderKey<Real> key) {
    return std::bit_cast<Real>(flipNegative(key));
}

// Equal values differ only as zeros of two signs; the scan keeps the last of them.
template <typename Real>
Real lastZero(const DoubleTable& tableC, std::size_t values) {
    for (std::size_t k = values; k-- > 0;) {
        const auto c = static_cast<Real>(tableC[k]);
        if (c == 0) {
            return c;
        }
    }
    return 0;
}

template <typename Real>
struct KeyBounds {
    OrderKey<Real> low;
    OrderKey<Real> high;
};

template <typename Real>
KeyBounds<Real> keyBounds(const DoubleTable& tableC, std::size_t first, std::size_t last) {
    return hotLoop([&]() HOT_LOOP_BODY -> KeyBounds<Real> {
        OrderKey<Real> lowKey = orderKey(static_cast<Real>(tableC[first]));
        OrderKey<Real> highKey = lowKey;
        for (std::size_t k = first; k < last; ++k) {
            const OrderKey<Real> key = orderKey(static_cast<Real>(tableC[k]));
            lowKey = std::min(lowKey, key);
            highKey = std::max(highKey, key);
        }
        return {lowKey, highKey};
    });
}

// The extremes are found and kept in the precision of C's parameters, C's values rounded to it.
// They are exactly those of the scan in C's order, found through the order keys so the loop
// vectorizes and the ranges of a large table are scanned at once, their least and greatest keys
// joined.
template <typename Real>
void storeExtremes(const DoubleTable& tableC, std::size_t values, BasicParamSet<Real>& paramsC) {
    const std::size_t parts = rangeCount(values, minimumPerThread);
    std::vector<KeyBounds<Real>> bounds(parts, keyBounds<Real>(tableC, 0, 0));
    forEachRange(values, parts, 1, [&](std::size_t part, std::size_t first, std::size_t last) {
        if (first < last)
            bounds[part] = keyBounds<Real>(tableC, first, last);
    });
    OrderKey<Real> lowKey = bounds[0].low;
    OrderKey<Real> highKey = bounds[0].high;
    for (const KeyBounds<Real>& b : bounds) {
        lowKey = std::min(lowKey, b.low);
        highKey = std::max(highKey, b.high);
    }
    Real lo = fromOrderKey<Real>(lowKey);
    Real hi = fromOrderKey<Real>(highKey);
    if (std::isnan(lo) || std::isnan(hi)) {
        scanExtremes(tableC, values, lo, hi);
    } else {
        if (lo == 0) {
            lo = lastZero<Real>(tableC, values);
        }
        if (hi == 0) {
            hi = lastZero<Real>(tableC, values);
        }
    }
    paramsC.minValue = lo;
    paramsC.maxValue = hi;
    paramsC.range = hi - lo;
}

// An extreme or a range the parameters cannot hold could never be drawn or sent back.
template <typename Real>
bool extremesFit(const BasicParamSet<Real>& paramsC) {
    return std::isfinite(paramsC.minValue) && std::isfinite(paramsC.maxValue) &&
           std::isfinite(paramsC.range);
}

template <typename Real>
void copyValues(const Table<Real>& source, std::size_t first, std::size_t last,
                DoubleTable& tableC) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            tableC[k] = source[k];
        }
    });
}

template <typename Real>
void valuesOfSide(const DoubleTable& tableC, std::size_t first, std::size_t last,
                  Table<Real>& table) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            table[k] = static_cast<Real>(tableC[k]);
        }
    });
}

}  // namespace

template <typename Real>
void copyToC(const Table<Real>& source, const BasicParamSet<Real>& sourceParams,
             DoubleTable& tableC, BasicParamSet<Real>& paramsC) {
    reallocate(tableC, slotCount(sourceParams.count));
    paramsC = sourceParams;
    inParallel(valueCount(sourceParams.count), [&](std::size_t first, std::size_t last) {
        copyValues(source, first, last, tableC);
    });
}

// A side's table has the slots of its count, those past its values zero, as copyToC makes C's.
void takeIntoC(DoubleTable& source, const DoubleParamSet& sourceParams, DoubleTable& tableC,
               DoubleParamSet& paramsC) {
    tableC.swap(source);
    DoubleTable().swap(source);
    paramsC = sourceParams;
}

void takeIntoC(SingleTable& source, const ParamSet& sourceParams, DoubleTable& tableC,
               ParamSet& paramsC) {
    copyToC(source, sourceParams, tableC, paramsC);
    SingleTable().swap(source);
}

template <typename Real>
Result combine(Combination combination, const Table<Real>& tableA,
               const BasicParamSet<Real>& paramsA, const Table<Real>& tableB,
               const BasicParamSet<Real>& paramsB, DoubleTable& tableC,
               BasicParamSet<Real>& paramsC) {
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

template <typename Real>
Result storeCombinedExtremes(const DoubleTable& tableC, std::size_t values,
                             BasicParamSet<Real>& paramsC) {
    storeExtremes(tableC, values, paramsC);
    if (!extremesFit(paramsC)) {
        return Result::failure("Bad combination. Values are out of range");
    }
    if (paramsC.range == 0) {
        return Result::failure("Bad combination. Values cross each other out");
    }
    return Result::success();
}

template <typename Real>
void transferFromC(const DoubleTable& tableC, const BasicParamSet<Real>& paramsC,
                   Table<Real>& table, BasicParamSet<Real>& params) {
    params.count = paramsC.count;
    params.minValue = paramsC.minValue;
    params.maxValue = paramsC.maxValue;
    params.range = paramsC.range;
    params.step = paramsC.step;
    reallocate(table, slotCount(params.count));
    inParallel(valueCount(params.count), [&](std::size_t first, std::size_t last) {
        valuesOfSide(tableC, first, last, table);
    });
}

template void copyToC(const SingleTable&, const ParamSet&, DoubleTable&, ParamSet&);
template void copyToC(const DoubleTable&, const DoubleParamSet&, DoubleTable&, DoubleParamSet&);
template Result combine(Combination, const SingleTable&, const ParamSet&, const SingleTable&,
                        const ParamSet&, DoubleTable&, ParamSet&);
template Result combine(Combination, const DoubleTable&, const DoubleParamSet&, const DoubleTable&,
                        const DoubleParamSet&, DoubleTable&, DoubleParamSet&);
template Result storeCombinedExtremes(const DoubleTable&, std::size_t, ParamSet&);
template Result storeCombinedExtremes(const DoubleTable&, std::size_t, DoubleParamSet&);
template void transferFromC(const DoubleTable&, const ParamSet&, SingleTable&, ParamSet&);
template void transferFromC(const DoubleTable&, const DoubleParamSet&, DoubleTable&,
                            DoubleParamSet&);
