#pragma once

#include <cstdint>
#include <random>

#include "engine/RandomSource.h"

// One draw k / 2^24 from a uniform 24-bit whole number k, so 0 <= r < 1 holds exactly in a single.
float unitDraw(std::mt19937& engine);

// The program's random source: reseeded from the clock, mixed with a count of reseeds so that
// two clicks within one clock tick still start different sequences.
class ClockRandomSource : public RandomSource {
public:
    void reseed() override;
    float draw() override;
    void drawMany(std::span<float> out) override;

private:
    std::mt19937 engine_;
    std::uint64_t reseeds_ = 0;
};
