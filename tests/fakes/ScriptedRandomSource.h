#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/MersenneRandomSource.h"
#include "engine/RandomSource.h"

// Draws the scripted values in turn, the last one for ever after; reseeding keeps the script going.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<float> script) : script_(std::move(script)) {}

    void reseed() override { ++reseeds_; }
    float draw() override {
        const float r = script_[next_ < script_.size() ? next_ : script_.size() - 1];
        ++next_;
        return r;
    }

    std::size_t draws() const { return next_; }
    int reseeds() const { return reseeds_; }

private:
    std::vector<float> script_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
};

// The program's draw from a fixed seed: every run repeats, yet each reseed starts a new sequence.
class SeededRandomSource : public MersenneRandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed)
        : MersenneRandomSource(Reseed::NextSeed, seed) {}
};
