#pragma once

#include <cstdint>
#include <random>

#include "engine/RandomSource.h"

// The program's random source: reseeded from the clock, mixed with a count of reseeds so that
// two clicks within one clock tick still start different sequences.
class ClockRandomSource : public RandomSource {
public:
    void reseed() override;
    float draw() override;

private:
    std::mt19937 engine_;
    std::uint64_t reseeds_ = 0;
};
