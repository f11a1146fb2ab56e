#include "engine/RandomFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/HotLoops.h"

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
          words_(static_cast<std::size_t>(capacityOf(params)) / 64 + 1, 0) {}

    // Starts loading the word of v, so that a batch of look-ups overlaps its memory waits.
    void prefetch(float v) const { __builtin_prefetch(&words_[indexOf(v) / 64]); }

    // Marks v as placed; false when it already was.
    bool place(float v) {
        const std::size_t index = indexOf(v);
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        std::uint64_t& word = words_[index / 64];
        if ((word & bit) != 0)
            return false;
        word |= bit;
        return true;
    }

private:
    std::size_t indexOf(float v) const {
        return static_cast<std::size_t>(static_cast<double>(v) - lowest_);
    }

    double lowest_;
    std::vector<std::uint64_t> words_;
};

// The draws land in the table and become values in place: n draws in their order, as before.
void freeRandomValues(SingleTable& table, const ParamSet& params, RandomSource& random) {
    hotLoop([&]() HOT_LOOP_BODY {
        const std::size_t n = valueCount(params.count);
        random.drawMany({table.data(), n});
        for (std::size_t k = 0; k < n; ++k)
            table[k] = randomValue(table[k], params);
    });
}

std::size_t uniqueRandomValues(SingleTable& table, const ParamSet& params, RandomSource& random) {
    return hotLoop([&]() HOT_LOOP_BODY -> std::size_t {
        const auto limit =
            static_cast<std::uint64_t>(std::floor(static_cast<double>(params.range) * 5));
        const std::size_t n = valueCount(params.count);
        PlacedValues placed(params);
        std::uint64_t collisions = 0;
        std::array<float, 64> batch;
        for (std::size_t g = 0; g < n;) {
            // Any run takes at least this many more draws, so a batch never draws past its end.
            const std::size_t size = static_cast<std::size_t>(
                std::min<std::uint64_t>({batch.size(), n - g, limit - collisions + 1}));
            random.drawMany({batch.data(), size});
            for (std::size_t k = 0; k < size; ++k) {
                batch[k] = randomValue(batch[k], params);
                placed.prefetch(batch[k]);
            }
            for (std::size_t k = 0; k < size; ++k) {
                if (placed.place(batch[k])) {
                    table[g] = batch[k];
                    ++g;
                } else if (collisions == limit) {
                    return g;
                } else {
                    ++collisions;
                }
            }
        }
        return n;
    });
}

}  // namespace

Result checkUniqueCapacity(const ParamSet& params) {
    if (static_cast<double>(params.count) > capacityOf(params)) {
        return Result::failure("The # of Values is greater than the range of values");
    }
    if (static_cast<double>(rangeOf(params)) > maxUniqueRange) {
        return Result::failure("The range of values is too large for True RND");
    }
    return Result::success();
}

void fillFreeRandom(SingleTable& table, const ParamSet& params, RandomSource& random) {
    freeRandomValues(table, params, random);
}

std::size_t fillUniqueRandom(SingleTable& table, const ParamSet& params, RandomSource& random) {
    return uniqueRandomValues(table, params, random);
}
