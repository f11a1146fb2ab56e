#include "engine/Waves.h"

#include <cmath>
#include <numbers>

namespace {

double fraction(double value) {
    return value - std::floor(value);
}

double periods(double radians) {
    return radians / (2 * std::numbers::pi);
}

}  // namespace

double triangleWave(double radians) {
    // A quarter period ahead, the wave falls from 1 to -1 and rises again: 1 - 4 |p - 1/2|.
    return 1 - 4 * std::fabs(fraction(periods(radians) + 0.25) - 0.5);
}

double sawWave(double radians) {
    return 2 * fraction(periods(radians) + 0.5) - 1;
}

double squareWave(double radians) {
    return fraction(periods(radians)) < 0.5 ? 1 : -1;
}
