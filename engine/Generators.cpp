#include "engine/Generators.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/HotLoops.h"
#include "engine/Parallel.h"
#include "engine/RandomFill.h"
#include "engine/ReadParams.h"
#include "engine/Shuffle.h"
#include "engine/Waves.h"

namespace {

// The angles are accumulated in the table's precision; the last one must stay finite.
template <typename Real>
bool lastAngleFits(const BasicParamSet<Real>& params, Real step) {
    const double lastAngle =
        std::fabs(static_cast<double>(params.startAngle)) +
        static_cast<double>(valueCount(params.count)) * std::fabs(static_cast<double>(step));
    return lastAngle <= std::numeric_limits<Real>::max();
}

// The accumulated angles are a running sum in the table's precision, left in the slots for their
// values to replace. On many threads the sum first runs once in order, keeping only the angle
// at the start of each block, and each range then runs it again from its first block's angle:
// the same sums, with the table written, and first touched, on every core. The extra ordered
// pass pays only once enough cores share the rest: on two it measured no faster.
constexpr std::size_t angleBlock = 4096;
constexpr std::size_t rangesForBlockStarts = 8;

template <typename Real>
void runningAngles(Real* slots, std::size_t first, std::size_t last, Real angle, Real step) {
    for (std::size_t k = first; k < last; ++k) {
        slots[k] = angle;
        angle += step;
    }
}

template <typename Real>
void accumulatedAngles(Table<Real>& table, const BasicParamSet<Real>& params) {
    const std::size_t n = valueCount(params.count);
    const std::size_t parts = rangeCount(n, minimumPerThread);
    if (parts < rangesForBlockStarts) {
        runningAngles(table.data(), 0, n, params.startAngle, params.step);
        return;
    }
    std::vector<Real> blockStarts((n + angleBlock - 1) / angleBlock);
    Real angle = params.startAngle;
    for (std::size_t block = 0; block < blockStarts.size(); ++block) {
        blockStarts[block] = angle;
        for (std::size_t k = 0; k < angleBlock; ++k)
            angle += params.step;
    }
    forEachRange(n, parts, angleBlock, [&](std::size_t, std::size_t first, std::size_t last) {
        runningAngles(table.data(), first, last, blockStarts[first / angleBlock], params.step);
    });
}

// The exact angle of slot k: startAngle + k x step in double, rounded once to the table's
// precision.
template <typename Real>
Real exactAngle(const BasicParamSet<Real>& params, std::size_t k) {
    return static_cast<Real>(static_cast<double>(params.startAngle) +
                             static_cast<double>(k) * static_cast<double>(params.step));
}

// A wave's value at an angle. In the window's arithmetic: the radians of the single angle by
// the window's degree factor, wave x range / 2 + range / 2 + minValue in double, stored as a
// single. In the exact one: the radians as a formula's r, mid + range / 2 x wave, as a formula
// over the same fields works it out.
template <typename Real>
struct WaveScale;

template <>
struct WaveScale<float> {
    WaveScale(const ParamSet& params, float degToRad)
        : half(static_cast<double>(params.range) / 2),
          minValue(params.minValue),
          degToRad(degToRad) {}

    double radians(float angle) const { return static_cast<double>(angle) * degToRad; }
    float value(double wave) const { return static_cast<float>(wave * half + half + minValue); }

    // Half the range serves as both amplitude and offset. For values from 0 to 255 it is 127.5, so
    // a wave of -1 gives 0 and a wave of 1 gives 255.
    double half;
    double minValue;
    double degToRad;
};

template <>
struct WaveScale<double> {
    WaveScale(const DoubleParamSet& params, float)
        : half(params.range / 2), mid((params.minValue + params.maxValue) / 2) {}

    static double radians(double angle) { return radiansOf(angle); }
    double value(double wave) const { return mid + half * wave; }

    double half;
    double mid;
};

template <typename Real>
void sineOfSlots(Real* slots, std::size_t first, std::size_t last, WaveScale<Real> scale) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k)
            slots[k] = scale.value(std::sin(scale.radians(slots[k])));
    });
}

template <typename Real>
void sineOfExactAngles(Real* slots, std::size_t first, std::size_t last,
                       const BasicParamSet<Real>& params, WaveScale<Real> scale) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k)
            slots[k] = scale.value(std::sin(scale.radians(exactAngle(params, k))));
    });
}

using Wave = double (*)(double);

template <typename Real>
void waveOfSlots(Wave waveAt, Real* slots, std::size_t first, std::size_t last,
                 WaveScale<Real> scale) {
    for (std::size_t k = first; k < last; ++k)
        slots[k] = scale.value(waveAt(scale.radians(slots[k])));
}

// The angles' values, all cores sharing a large table.
template <typename Values>
void valuesInParallel(std::size_t n, Values values) {
    // No slot depends on another here, so ranges may begin anywhere and the block size is 1.
    forEachRange(n, rangeCount(n, minimumPerThread), 1,
                 [&](std::size_t, std::size_t first, std::size_t last) { values(first, last); });
}

// Decides whether the last angle is checked: the random fills and the shuffle use no angles, so a
// long sweep is no reason to refuse them.
bool sweepsAngles(Generator generator) {
    switch (generator) {
        case Generator::Sine:
        case Generator::Cosine:
        case Generator::Triangle:
        case Generator::Saw:
        case Generator::Square:
            return true;
        case Generator::FreeRandom:
        case Generator::UniqueRandom:
        case Generator::Shuffle:
            return false;
    }
    return false;
}

// std::cos is overloaded; this gives it the one signature Wave asks for.
double cosine(double radians) {
    return std::cos(radians);
}

// Anything but the three named shapes yields cosine, so a caller must pass only a generator that
// fillWave is meant for.
Wave waveOf(Generator generator) {
    switch (generator) {
        case Generator::Triangle:
            return triangleWave;
        case Generator::Saw:
            return sawWave;
        case Generator::Square:
            return squareWave;
        default:
            return cosine;
    }
}

// The angle step, worked out in double and rounded once to the table's precision.
template <typename Real>
Real stepOf(const BasicParamSet<Real>& params, AngleEnd end) {
    const double sweep =
        static_cast<double>(params.endAngle) - static_cast<double>(params.startAngle);
    if (end == AngleEnd::Excluded)
        return static_cast<Real>(sweep / static_cast<double>(params.count));
    const std::size_t n = valueCount(params.count);
    return n < 2 ? Real{0} : static_cast<Real>(sweep / static_cast<double>(n - 1));
}

}  // namespace

template <typename Real>
Result prepareTable(Generator generator, const SideFields& fields, BasicParamSet<Real>& params,
                    Table<Real>& table, AngleEnd end) {
    if (Result r = readParams(fields, params); !r.ok)
        return r;
    if (generator == Generator::UniqueRandom) {
        if (Result r = checkUniqueCapacity(params); !r.ok)
            return r;
    }
    if (generator == Generator::Shuffle) {
        if (Result r = checkShuffle(params); !r.ok)
            return r;
    }

    const auto range = static_cast<Real>(static_cast<double>(params.maxValue) -
                                         static_cast<double>(params.minValue));
    if (std::isinf(range))
        return Result::failure("The range of values is too large");
    const Real step = stepOf(params, end);
    if (std::isinf(step))
        return Result::failure("The angle step is too large");
    if (sweepsAngles(generator) && !lastAngleFits(params, step)) {
        return Result::failure("The angle step is too large");
    }
    params.range = range;
    params.step = step;

    reallocate(table, slotCount(params.count));
    return Result::success();
}

template <typename Real>
std::size_t fillTable(Generator generator, Table<Real>& table, const BasicParamSet<Real>& params,
                      RandomSource& random, float degToRad, SineAngles angles) {
    switch (generator) {
        case Generator::Sine:
            fillSine(table, params, degToRad, angles);
            break;
        case Generator::FreeRandom:
            random.reseed();
            fillFreeRandom(table, params, random);
            break;
        case Generator::UniqueRandom:
            random.reseed();
            return fillUniqueRandom(table, params, random);
        case Generator::Cosine:
        case Generator::Triangle:
        case Generator::Saw:
        case Generator::Square:
            fillWave(generator, table, params, degToRad, angles);
            break;
        case Generator::Shuffle:
            random.reseed();
            fillShuffle(table, params, random);
            break;
    }
    return valueCount(params.count);
}

template <typename Real>
GenerateResult generate(Generator generator, const SideFields& fields, BasicParamSet<Real>& params,
                        Table<Real>& table, RandomSource& random, float degToRad, Sweep sweep,
                        const std::function<void()>& beforeFill) {
    if (Result r = prepareTable(generator, fields, params, table, sweep.end); !r.ok) {
        return {GenerateResult::Outcome::Refused, std::move(r.message)};
    }
    if (beforeFill)
        beforeFill();
    const std::size_t placed = fillTable(generator, table, params, random, degToRad, sweep.angles);
    if (placed < valueCount(params.count)) {
        return {GenerateResult::Outcome::Exhausted, {}, placed};
    }
    return {GenerateResult::Outcome::Ready, {}, placed};
}

template <typename Real>
void fillSine(Table<Real>& table, const BasicParamSet<Real>& params, float degToRad,
              SineAngles angles) {
    const WaveScale<Real> scale(params, degToRad);
    const std::size_t n = valueCount(params.count);
    if (angles == SineAngles::Exact) {
        valuesInParallel(n, [&](std::size_t first, std::size_t last) {
            sineOfExactAngles(table.data(), first, last, params, scale);
        });
        return;
    }
    accumulatedAngles(table, params);
    valuesInParallel(n, [&](std::size_t first, std::size_t last) {
        sineOfSlots(table.data(), first, last, scale);
    });
}

template <typename Real>
void fillWave(Generator wave, Table<Real>& table, const BasicParamSet<Real>& params, float degToRad,
              SineAngles angles) {
    const std::size_t n = valueCount(params.count);
    if (angles == SineAngles::Exact) {
        valuesInParallel(n, [&](std::size_t first, std::size_t last) {
            for (std::size_t k = first; k < last; ++k)
                table[k] = exactAngle(params, k);
        });
    } else {
        accumulatedAngles(table, params);
    }
    const Wave waveAt = waveOf(wave);
    const WaveScale<Real> scale(params, degToRad);
    valuesInParallel(n, [&](std::size_t first, std::size_t last) {
        waveOfSlots(waveAt, table.data(), first, last, scale);
    });
}

// The window's tables of singles and the exact tables of doubles.
template Result prepareTable(Generator, const SideFields&, ParamSet&, SingleTable&, AngleEnd);
template Result prepareTable(Generator, const SideFields&, DoubleParamSet&, DoubleTable&, AngleEnd);
template std::size_t fillTable(Generator, SingleTable&, const ParamSet&, RandomSource&, float,
                               SineAngles);
template std::size_t fillTable(Generator, DoubleTable&, const DoubleParamSet&, RandomSource&, float,
                               SineAngles);
template GenerateResult generate(Generator, const SideFields&, ParamSet&, SingleTable&,
                                 RandomSource&, float, Sweep, const std::function<void()>&);
template GenerateResult generate(Generator, const SideFields&, DoubleParamSet&, DoubleTable&,
                                 RandomSource&, float, Sweep, const std::function<void()>&);
template void fillSine(SingleTable&, const ParamSet&, float, SineAngles);
template void fillSine(DoubleTable&, const DoubleParamSet&, float, SineAngles);
template void fillWave(Generator, SingleTable&, const ParamSet&, float, SineAngles);
template void fillWave(Generator, DoubleTable&, const DoubleParamSet&, float, SineAngles);
