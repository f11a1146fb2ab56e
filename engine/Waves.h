#pragma once

#include <numbers>

// Waves of period 2 pi with values in -1 ... 1, in phase with sin: rising through 0 at 0.

// The radians of an angle in degrees, as a formula's r and the exact waves find them.
inline double radiansOf(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// (2 / pi) asin(sin r), worked out as straight lines so that its corners are exactly -1 and 1.
double triangleWave(double radians);

// 2 frac(r / (2 pi) + 1/2) - 1: rises from -1 just after pi to 1 just before the next pi.
double sawWave(double radians);

// 1 over the first half of each period, from 0 to pi, and -1 over the second.
double squareWave(double radians);
