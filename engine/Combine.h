#pragma once

#include <cstddef>

#include "engine/ParamSet.h"
#include "engine/Result.h"
#include "engine/Table.h"

enum class Combination { Sum, AMinusB, BMinusA, Mean, Mix };

// Each works on sides of singles with parameters in single, or on sides of doubles with
// parameters in double; C holds doubles in both.

// C becomes a copy of one side: its slots and its whole parameter set.
template <typename Real>
void copyToC(const Table<Real>& source, const BasicParamSet<Real>& sourceParams,
             DoubleTable& tableC, BasicParamSet<Real>& paramsC);

// C becomes what copyToC makes of the side, and the side is left without slots: a side of
// doubles hands its storage over whole, a side of singles is copied and its storage freed.
void takeIntoC(DoubleTable& source, const DoubleParamSet& sourceParams, DoubleTable& tableC,
               DoubleParamSet& paramsC);
void takeIntoC(SingleTable& source, const ParamSet& sourceParams, DoubleTable& tableC,
               ParamSet& paramsC);

// C becomes a value-by-value combination of A and B, with the extremes of its values in
// paramsC. Unequal counts leave C as it was; when the values cross each other out or lie beyond
// the range of the parameters' precision, tableC and paramsC keep the new values.
template <typename Real>
Result combine(Combination combination, const Table<Real>& tableA,
               const BasicParamSet<Real>& paramsA, const Table<Real>& tableB,
               const BasicParamSet<Real>& paramsB, DoubleTable& tableC,
               BasicParamSet<Real>& paramsC);

// How every combination ends: the extremes of C's first `values` values into paramsC, refused
// when they lie beyond the range of paramsC's precision or all values are equal.
template <typename Real>
Result storeCombinedExtremes(const DoubleTable& tableC, std::size_t values,
                             BasicParamSet<Real>& paramsC);

// A side becomes a copy of C: count, minValue, maxValue, range and step; its angles stay.
template <typename Real>
void transferFromC(const DoubleTable& tableC, const BasicParamSet<Real>& paramsC,
                   Table<Real>& table, BasicParamSet<Real>& params);
