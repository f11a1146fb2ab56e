#include "engine/FixedSeedRandomSource.h"

#include <chrono>

#include "engine/ClockRandomSource.h"

float FixedSeedRandomSource::draw() {
    return unitDraw(engine_);
}

void FixedSeedRandomSource::drawMany(std::span<float> out) {
    for (float& r : out)
        r = unitDraw(engine_);
}

// Both halves of the tick count, so runs a second or a nanosecond apart get different seeds.
std::uint32_t seedFromClock() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}
