#pragma once

#include <cstdint>
#include <random>

#include "engine/RandomSource.h"

// One sequence from a seed given once: reseeding keeps it going, so every random fill draws on
// where the previous one stopped and a run with the same seed and steps repeats exactly.
class FixedSeedRandomSource : public RandomSource {
public:
    explicit FixedSeedRandomSource(std::uint32_t seed) : engine_(seed) {}

    void reseed() override {}
    float draw() override;
    void drawMany(std::span<float> out) override;

private:
    std::mt19937 engine_;
};

// A 32-bit seed from the clock, for a run that was given none.
std::uint32_t seedFromClock();
