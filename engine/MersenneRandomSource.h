#pragma once

#include <cstdint>
#include <random>

#include "engine/RandomSource.h"

// What a reseed does: the window's clicks start from the clock; a command-line run keeps one
// sequence from its seed, so a run with the same seed and steps repeats exactly; a test's source
// starts each click on the next seed, repeatable yet a new sequence every time.
enum class Reseed { FromClock, KeepSequence, NextSeed };

// One draw k / 2^24 from a uniform 24-bit whole number k, so 0 <= r < 1 holds exactly in a single.
float unitDraw(std::mt19937& engine);

// The program's random source: the Mersenne Twister, reseeded by its policy. From the clock it
// mixes in a count of reseeds, so that two clicks within one clock tick still start different
// sequences; the mix is one 32-bit seed, which the command line's --seed takes.
class MersenneRandomSource : public RandomSource {
public:
    explicit MersenneRandomSource(Reseed policy, std::uint32_t seed = std::mt19937::default_seed)
        : policy_(policy), seed_(seed), engine_(seed) {}

    void reseed() override;
    std::optional<std::uint32_t> seed() const override;
    float draw() override;
    void drawMany(std::span<float> out) override;

private:
    Reseed policy_;
    std::uint32_t seed_;
    std::mt19937 engine_;
    std::uint64_t reseeds_ = 0;
    std::optional<std::uint32_t> lastSeed_;
};

// A 32-bit seed from the clock, for a run that was given none.
std::uint32_t seedFromClock();
