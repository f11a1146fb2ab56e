#include "engine/MersenneRandomSource.h"

#include <chrono>

#include "engine/HotLoops.h"

namespace {

std::uint32_t low32(std::uint64_t value) {
    return static_cast<std::uint32_t>(value);
}

std::uint64_t clockTicks() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

float unitDraw(std::mt19937& engine) {
    // The top 24 of the engine's 32 bits fit a single exactly, so nothing rounds up to 1: the
    // largest k, 16777215, gives 1 - 2^-24.
    const auto k = static_cast<std::uint32_t>(engine() >> 8);
    return static_cast<float>(k) * 0x1.0p-24f;
}

void MersenneRandomSource::reseed() {
    switch (policy_) {
        case Reseed::FromClock:
            // The golden ratio's step keeps the seeds of clicks within one tick apart.
            ++reseeds_;
            lastSeed_ = seedFromClock() + low32(reseeds_ * 0x9E3779B9u);
            engine_.seed(*lastSeed_);
            break;
        case Reseed::KeepSequence:
            break;
        case Reseed::NextSeed:
            lastSeed_ = ++seed_;
            engine_.seed(*lastSeed_);
            break;
    }
}

std::optional<std::uint32_t> MersenneRandomSource::seed() const {
    return lastSeed_;
}

float MersenneRandomSource::draw() {
    return unitDraw(engine_);
}

void MersenneRandomSource::drawMany(std::span<float> out) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (float& r : out)
            r = unitDraw(engine_);
    });
}

// Both halves of the tick count, so runs a second or a nanosecond apart get different seeds.
std::uint32_t seedFromClock() {
    const std::uint64_t ticks = clockTicks();
    return low32(ticks ^ (ticks >> 32));
}
