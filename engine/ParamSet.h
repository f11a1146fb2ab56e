#pragma once

// The parameter set of one table, in the precision of its values: single for the window's
// tables, whose arithmetic expects it, double for the command line's exact ones.
template <typename Real>
struct BasicParamSet {
    Real startAngle = 0;  // degrees
    Real endAngle = 0;    // degrees
    Real count = 0;       // number of values as typed; may hold a fraction
    Real minValue = 0;
    Real maxValue = 0;
    Real range = 0;  // maxValue - minValue
    Real step = 0;   // degrees per value: (endAngle - startAngle) / count, or / (values - 1)
};

using ParamSet = BasicParamSet<float>;
using DoubleParamSet = BasicParamSet<double>;
