#include "engine/Combine.h"

#include <cmath>

namespace {

// Each combination works in double from the single values of A and B.
double combineValues(Combination combination, double a, double b, double mixDivisor) {
    switch (combination) {
        case Combination::Sum:
            return a + b;
        case Combination::AMinusB:
            return a - b;
        case Combination::BMinusA:
            return b - a;
        case Combination::Mean:
            return (a + b) / 2;
        case Combination::Mix:
            return a * b / mixDivisor;
    }
    return 0;
}

double mixDivisor(const ParamSet& paramsA, const ParamSet& paramsB) {
    return (static_cast<double>(paramsA.range) + static_cast<double>(paramsB.range)) / 2.3;
}

// The extremes are found and kept in single precision, C's values rounded to singles.
void storeExtremes(const DoubleTable& tableC, std::size_t values, ParamSet& paramsC) {
    float lo = static_cast<float>(tableC[0]);
    float hi = lo;
    for (std::size_t k = 0; k < values; ++k) {
        const auto c = static_cast<float>(tableC[k]);
        if (lo >= c) {
            lo = c;
        }
        if (c >= hi) {
            hi = c;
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

}  // namespace

void copyToC(const SingleTable& source, const ParamSet& sourceParams, DoubleTable& tableC,
             ParamSet& paramsC) {
    tableC.assign(slotCount(sourceParams.count), 0.0);
    paramsC = sourceParams;
    const std::size_t values = valueCount(sourceParams.count);
    for (std::size_t k = 0; k < values; ++k) {
        tableC[k] = source[k];
    }
}

Result combine(Combination combination, const SingleTable& tableA, const ParamSet& paramsA,
               const SingleTable& tableB, const ParamSet& paramsB, DoubleTable& tableC,
               ParamSet& paramsC) {
    if (paramsA.count != paramsB.count) {
        return Result::failure("The # of Values from A and B are not equal");
    }
    tableC.assign(slotCount(paramsA.count), 0.0);
    paramsC = paramsA;
    const double divisor = mixDivisor(paramsA, paramsB);
    const std::size_t values = valueCount(paramsA.count);
    for (std::size_t k = 0; k < values; ++k) {
        tableC[k] = combineValues(combination, tableA[k], tableB[k], divisor);
    }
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
    table.assign(slotCount(params.count), 0.0f);
    const std::size_t values = valueCount(params.count);
    for (std::size_t k = 0; k < values; ++k) {
        table[k] = static_cast<float>(tableC[k]);
    }
}
