#include "engine/Shuffle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// A draw is a single below 1, so it picks evenly among at most 2^24 places.
constexpr double maxShuffleRange = 16777216.0;

// The places 0 ... size - 1, each holding its own number until a swap moves it. Beside a large
// range with few values only the moved places are kept.
class Places {
public:
    Places(std::uint32_t size, std::size_t swaps) : sparse_(size / 8 > swaps) {
        if (!sparse_) {
            dense_.resize(size);
            for (std::uint32_t i = 0; i < size; ++i)
                dense_[i] = i;
        }
    }

    std::uint32_t at(std::uint32_t place) const {
        if (!sparse_)
            return dense_[place];
        const auto moved = moved_.find(place);
        return moved == moved_.end() ? place : moved->second;
    }

    void set(std::uint32_t place, std::uint32_t number) {
        if (sparse_)
            moved_[place] = number;
        else
            dense_[place] = number;
    }

private:
    bool sparse_;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::uint32_t, std::uint32_t> moved_;
};

}  // namespace

template <typename Real>
Result checkShuffle(const BasicParamSet<Real>& params) {
    const double minValue = params.minValue;
    const double maxValue = params.maxValue;
    if (minValue != std::floor(minValue) || maxValue != std::floor(maxValue))
        return Result::failure("The Min Value and Max Value of a shuffle must be whole numbers");
    if (static_cast<double>(params.count) > maxValue - minValue)
        return Result::failure("The # of Values is greater than the range of values");
    if (maxValue - minValue > maxShuffleRange)
        return Result::failure("The range of values is too large for a shuffle");
    return Result::success();
}

template <typename Real>
void fillShuffle(Table<Real>& table, const BasicParamSet<Real>& params, RandomSource& random) {
    const std::size_t n = valueCount(params.count);
    const auto size = static_cast<std::uint32_t>(static_cast<double>(params.maxValue) -
                                                 static_cast<double>(params.minValue));
    const double minValue = params.minValue;
    Places places(size, n);
    // The draws come a batch at a time, in their order.
    std::array<float, 4096> draws;
    for (std::size_t first = 0; first < n; first += draws.size()) {
        const std::size_t count = std::min(draws.size(), n - first);
        random.drawMany({draws.data(), count});
        for (std::size_t i = first; i < first + count; ++i) {
            const auto place = static_cast<std::uint32_t>(i);
            // Exact: a draw has 24 bits and size - i fewer than 2^24 + 1.
            const auto chosen =
                place + static_cast<std::uint32_t>(
                            std::floor(static_cast<double>(draws[i - first]) * (size - place)));
            const std::uint32_t number = places.at(chosen);
            places.set(chosen, places.at(place));
            table[i] = static_cast<Real>(minValue + number);
        }
    }
}

template Result checkShuffle(const ParamSet&);
template Result checkShuffle(const DoubleParamSet&);
template void fillShuffle(SingleTable&, const ParamSet&, RandomSource&);
template void fillShuffle(DoubleTable&, const DoubleParamSet&, RandomSource&);
