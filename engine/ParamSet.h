#pragma once

// The parameter set of one table, all in single precision as the tables' arithmetic expects.
struct ParamSet {
    float startAngle = 0;  // degrees
    float endAngle = 0;    // degrees
    float count = 0;       // number of values as typed; may hold a fraction
    float minValue = 0;
    float maxValue = 0;
    float range = 0;  // maxValue - minValue
    float step = 0;   // (endAngle - startAngle) / count, degrees per value
};
