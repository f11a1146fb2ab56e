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
template <typename Real>
Real rangeOf(const BasicParamSet<Real>& params) {
    return static_cast<Real>(static_cast<double>(params.maxValue) -
                             static_cast<double>(params.minValue));
}

// The whole numbers the draw can produce: floor(minValue) ... ceil(maxValue) - 1.
template <typename Real>
double capacityOf(const BasicParamSet<Real>& params) {
    return std::ceil(static_cast<double>(params.maxValue)) -
           std::floor(static_cast<double>(params.minValue));
}

template <typename Real>
Real randomValue(float r, const BasicParamSet<Real>& params) {
    return static_cast<Real>(std::floor(static_cast<double>(r) * static_cast<double>(params.range) +
                                        static_cast<double>(params.minValue)));
}

// The values placed so far in this run, one bit per whole number from floor(minValue) up to
// ceil(maxValue); a candidate rounded to the table's precision never leaves that span.
template <typename Real>
class PlacedValues {
public:
    explicit PlacedValues(const BasicParamSet<Real>& params)
        : lowest_(std::floor(static_cast<double>(params.minValue))),
          words_(static_cast<std::size_t>(capacityOf(params)) / 64 + 1, 0) {}

    // Starts loading the word of v, so that a batch of look-ups overlaps its memory waits.
    void prefetch(Real v) const { __builtin_prefetch(&words_[indexOf(v) / 64]); }

    // Marks v as placed; false when it already was.
    bool place(Real v) {
        const std::size_t index = indexOf(v);
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        std::uint64_t& word = words_[index / 64];
        if ((word & bit) != 0)
            return false;
        word |= bit;
        return true;
    }

private:
    std::size_t indexOf(Real v) const {
        return static_cast<std::size_t>(static_cast<double>(v) - lowest_);
    }

    double lowest_;
    std::vector<std::uint64_t> words_;
};

// A table of singles takes the draws in place, each becoming its value: n draws in their order.
void freeRandomValues(SingleTable& table, const ParamSet& params, RandomSource& random) {
    hotLoop([&]() HOT_LOOP_BODY {
        const std::size_t n = valueCount(params.count);
        random.drawMany({table.data(), n});
        for (std::size_t k = 0; k < n; ++k)
            table[k] = randomValue(table[k], params);
    });
}

// A table of doubles takes the same draws a batch at a time.
void freeRandomValues(DoubleTable& table, const DoubleParamSet& params, RandomSource& random) {
    hotLoop([&]() HOT_LOOP_BODY {
        const std::size_t n = valueCount(params.count);
        std::array<float, 4096> draws;
        for (std::size_t first = 0; first < n; first += draws.size()) {
            const std::size_t size = std::min(draws.size(), n - first);
            random.drawMany({draws.data(), size});
            for (std::size_t k = 0; k < size; ++k)
                table[first + k] = randomValue(draws[k], params);
        }
    });
}

template <typename Real>
std::size_t uniqueRandomValues(Table<Real>& table, const BasicParamSet<Real>& params,
                               RandomSource& random) {
    return hotLoop([&]() HOT_LOOP_BODY -> std::size_t {
        const auto limit =
            static_cast<std::uint64_t>(std::floor(static_cast<double>(params.range) * 5));
        const std::size_t n = valueCount(params.count);
        PlacedValues<Real> placed(params);
        std::uint64_t collisions = 0;
        std::array<float, 64> draws;
        std::array<Real, 64> batch;
        for (std::size_t g = 0; g < n;) {
            // Any run takes at least this many more draws, so a batch never draws past its end.
            const std::size_t size = static_cast<std::size_t>(
                std::min<std::uint64_t>({batch.size(), n - g, limit - collisions + 1}));
            random.drawMany({draws.data(), size});
            for (std::size_t k = 0; k < size; ++k) {
                batch[k] = randomValue(draws[k], params);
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

template <typename Real>
Result checkUniqueCapacity(const BasicParamSet<Real>& params) {
    if (static_cast<double>(params.count) > capacityOf(params)) {
        return Result::failure("The # of Values is greater than the range of values");
    }
    if (static_cast<double>(rangeOf(params)) > maxUniqueRange) {
        return Result::failure("The range of values is too large for True RND");
    }
    return Result::success();
}

template <typename Real>
void fillFreeRandom(Table<Real>& table, const BasicParamSet<Real>& params, RandomSource& random) {
    freeRandomValues(table, params, random);
}

template <typename Real>
std::size_t fillUniqueRandom(Table<Real>& table, const BasicParamSet<Real>& params,
                             RandomSource& random) {
    return uniqueRandomValues(table, params, random);
}

template Result checkUniqueCapacity(const ParamSet&);
template Result checkUniqueCapacity(const DoubleParamSet&);
template void fillFreeRandom(SingleTable&, const ParamSet&, RandomSource&);
template void fillFreeRandom(DoubleTable&, const DoubleParamSet&, RandomSource&);
template std::size_t fillUniqueRandom(SingleTable&, const ParamSet&, RandomSource&);
template std::size_t fillUniqueRandom(DoubleTable&, const DoubleParamSet&, RandomSource&);
