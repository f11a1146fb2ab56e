/*
 * Draws from one Mersenne Twister, engine_, which draw and drawMany share, so mixed calls go on in
 * a single sequence until reseed restarts it; before the first reseed it runs from the engine's
 * default seed.
 */
#include "engine/ClockRandomSource.h"

#include <chrono>

#include "engine/HotLoops.h"

namespace {

std::uint32_t low32(std::uint64_t value) {
    return static_cast<std::uint32_t>(value);
}

std::uint32_t high32(std::uint64_t value) {
    return static_cast<std::uint32_t>(value >> 32);
}

// Outside the class, since a virtual function cannot be cloned.
HOT_LOOP_CLONES void drawUnits(std::mt19937& engine, std::span<float> out) {
    for (float& r : out)
        r = unitDraw(engine);
}

}  // namespace

float unitDraw(std::mt19937& engine) {
    // The shift leaves 24 bits, which a single holds without rounding: the largest k, 16777215,
    // stays below 1.
    const auto k = static_cast<std::uint32_t>(engine() >> 8);
    return static_cast<float>(k) * 0x1.0p-24f;
}

void ClockRandomSource::reseed() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    ++reseeds_;
    std::seed_seq seeds{low32(ticks), high32(ticks), low32(reseeds_), high32(reseeds_)};
    engine_.seed(seeds);
}

float ClockRandomSource::draw() {
    return unitDraw(engine_);
}

void ClockRandomSource::drawMany(std::span<float> out) {
    drawUnits(engine_, out);
}
