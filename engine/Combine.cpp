#include "engine/Combine.h"

void copyToC(const SingleTable&, const ParamSet&, DoubleTable&, ParamSet&) {}

Result combine(Combination, const SingleTable&, const ParamSet&, const SingleTable&,
               const ParamSet&, DoubleTable&, ParamSet&) {
    return Result::success();
}

void transferFromC(const DoubleTable&, const ParamSet&, SingleTable&, ParamSet&) {}
