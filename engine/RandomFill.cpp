#include "engine/RandomFill.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One draw yields at most 2^24 different values, so no larger range can be filled uniquely.
constexpr double maxUniqueRange = 16777216.0;

// The range the frame will store, worked out before it is stored.
float rangeOf(const ParamSet& params) {
    return static_cast<float>(static_cast<double>(params.maxValue) -
                              static_cast<double>(params.minValue));
}

// The whole numbers the draw can produce: floor(minValue) ... ceil(maxValue) - 1.
double capacityOf(const ParamSet& params) {
    return std::ceil(static_cast<double>(params.maxValue)) -
           std::floor(static_cast<double>(params.minValue));
}

float randomValue(float r, const ParamSet& params) {
    return static_cast<float>(
        std::floor(static_cast<double>(r) * static_cast<double>(params.range) +
                   static_cast<double>(params.minValue)));
}

// The values placed so far in this run, one bit per whole number from floor(minValue) up to
// ceil(maxValue); a single-rounded candidate never leaves that span.
class PlacedValues {
public:
    explicit PlacedValues(const ParamSet& params)
        : lowest_(std::floor(static_cast<double>(params.minValue))),
          bits_(static_cast<std::size_t>(capacityOf(params)) + 1, false) {}

    // Marks v as placed; false when it already was.
    bool place(float v) {
        const auto index = static_cast<std::size_t>(static_cast<double>(v) - lowest_);
        if (bits_[index])
            return false;
        bits_[index] = true;
        return true;
    }

private:
    double lowest_;
    std::vector<bool> bits_;
};

}  // namespace

void fillFreeRandom(SingleTable& table, const ParamSet& params, RandomSource& random) {
    const std::size_t n = valueCount(params.count);
    for (std::size_t k = 0; k < n; ++k)
        table[k] = randomValue(random.draw(), params);
}

Result checkUniqueCapacity(const ParamSet& params) {
    if (static_cast<double>(params.count) > capacityOf(params)) {
        return Result::failure("The # of Values is greater than the range of values");
    }
    if (static_cast<double>(rangeOf(params)) > maxUniqueRange) {
        return Result::failure("The range of values is too large for True RND");
    }
    return Result::success();
}

bool fillUniqueRandom(SingleTable& table, const ParamSet& params, RandomSource& random) {
    const auto limit =
        static_cast<std::uint64_t>(std::floor(static_cast<double>(params.range) * 5));
    const std::size_t n = valueCount(params.count);
    PlacedValues placed(params);
    std::uint64_t collisions = 0;
    for (std::size_t g = 0; g < n;) {
        const float v = randomValue(random.draw(), params);
        if (placed.place(v)) {
            table[g] = v;
            ++g;
        } else if (collisions == limit) {
            return false;
        } else {
            ++collisions;
        }
    }
    return true;
}
