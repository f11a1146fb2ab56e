#pragma once

#include <cstddef>

#include "engine/ParamSet.h"
#include "engine/Result.h"
#include "engine/Table.h"

enum class Combination { Sum, AMinusB, BMinusA, Mean, Mix };

// C becomes a copy of one side: its slots and its whole parameter set.
void copyToC(const SingleTable& source, const ParamSet& sourceParams, DoubleTable& tableC,
             ParamSet& paramsC);

// C becomes a value-by-value combination of A and B, with the extremes of its values in
// paramsC. Unequal counts leave C as it was; when the values cross each other out or lie beyond
// the single range, tableC and paramsC keep the new values.
Result combine(Combination combination, const SingleTable& tableA, const ParamSet& paramsA,
               const SingleTable& tableB, const ParamSet& paramsB, DoubleTable& tableC,
               ParamSet& paramsC);

// How every combination ends: the extremes of C's first `values` values into paramsC, refused
// when they lie beyond the single range or all values are equal.
Result storeCombinedExtremes(const DoubleTable& tableC, std::size_t values, ParamSet& paramsC);

// A side becomes a copy of C: count, minValue, maxValue, range and step; its angles stay.
void transferFromC(const DoubleTable& tableC, const ParamSet& paramsC, SingleTable& table,
                   ParamSet& params);
