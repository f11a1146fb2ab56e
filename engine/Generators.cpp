/*
 * Turns a side's fields into a filled table in two stages: prepareTable checks the fields, derives
 * range and step and sizes the table, then fillTable picks the fill for the generator. Waves first
 * need an angle for each slot, either summed in order or computed independently, and then scale
 * the wave's -1 ... 1 onto the value range. Summed angles sit in the table itself until their
 * values replace them, so the angle pass must finish before the value pass starts. Large tables
 * are split into ranges, and the summed angles keep the same rounding however many ranges there
 * are.
 */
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

// Sine angles are accumulated in single precision; the last one must stay finite.
bool lastAngleFits(const ParamSet& params, float step) {
    // An upper bound, not the exact last angle: taking absolute values covers sums that pass
    // through zero. Start -90, step 90 and 4 values give 90 + 360 = 450, although the sum only
    // reaches 270.
    const double lastAngle =
        std::fabs(static_cast<double>(params.startAngle)) +
        static_cast<double>(valueCount(params.count)) * std::fabs(static_cast<double>(step));
    return lastAngle <= std::numeric_limits<float>::max();
}

// The accumulated angles are a running sum in single precision, left in the slots for their
// values to replace. On many threads the sum first runs once in order, keeping only the angle
// at the start of each block, and each range then runs it again from its first block's angle:
// the same sums, with the table written, and first touched, on every core. The extra ordered
// pass pays only once enough cores share the rest: on two it measured no faster.
constexpr std::size_t angleBlock = 4096;
constexpr std::size_t rangesForBlockStarts = 8;

// Each addition rounds, so the order and number of additions decide the values. Replacing the sum
// with a multiplication would change the tables.
void runningAngles(float* slots, std::size_t first, std::size_t last, float angle, float step) {
    for (std::size_t k = first; k < last; ++k) {
        slots[k] = angle;
        angle += step;
    }
}

void accumulatedAngles(SingleTable& table, const ParamSet& params) {
    const std::size_t n = valueCount(params.count);
    const std::size_t parts = rangeCount(n, minimumPerThread);
    if (parts < rangesForBlockStarts) {
        runningAngles(table.data(), 0, n, params.startAngle, params.step);
        return;
    }
    // Rounded up so that a partial last block has a start too: 10000 values need 3 blocks,
    // starting at slots 0, 4096 and 8192.
    std::vector<float> blockStarts((n + angleBlock - 1) / angleBlock);
    float angle = params.startAngle;
    for (std::size_t block = 0; block < blockStarts.size(); ++block) {
        blockStarts[block] = angle;
        for (std::size_t k = 0; k < angleBlock; ++k)
            angle += params.step;
    }
    // Ranges have to begin on a block boundary, which is why angleBlock is passed: from any other
    // slot, first / angleBlock would pick the angle of an earlier one.
    forEachRange(n, parts, angleBlock, [&](std::size_t, std::size_t first, std::size_t last) {
        runningAngles(table.data(), first, last, blockStarts[first / angleBlock], params.step);
    });
}

// The exact angle of slot k: startAngle + k x step in double, rounded once to a single.
float exactAngle(const ParamSet& params, std::size_t k) {
    return static_cast<float>(static_cast<double>(params.startAngle) +
                              static_cast<double>(k) * static_cast<double>(params.step));
}

// The value of a wave at an angle, as the sine fill works it out: in double, stored as a single.
struct WaveScale {
    // Half the range serves as both amplitude and offset. For values from 0 to 255 it is 127.5, so
    // a wave of -1 gives 0 and a wave of 1 gives 255.
    double half;
    double minValue;
    double degToRad;
};

WaveScale scaleOf(const ParamSet& params, float degToRad) {
    return {static_cast<double>(params.range) / 2, params.minValue, degToRad};
}

// Reads each slot as an angle and overwrites it with a value, so a second run over the same slots
// would take values for angles.
void sineOfSlots(float* slots, std::size_t first, std::size_t last, WaveScale scale) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            const double radians = static_cast<double>(slots[k]) * scale.degToRad;
            slots[k] =
                static_cast<float>(std::sin(radians) * scale.half + scale.half + scale.minValue);
        }
    });
}

// Computes each angle from k alone and never reads the slots, so no angle pass has to run first.
void sineOfExactAngles(float* slots, std::size_t first, std::size_t last, const ParamSet& params,
                       WaveScale scale) {
    hotLoop([&]() HOT_LOOP_BODY {
        for (std::size_t k = first; k < last; ++k) {
            const double radians = static_cast<double>(exactAngle(params, k)) * scale.degToRad;
            slots[k] =
                static_cast<float>(std::sin(radians) * scale.half + scale.half + scale.minValue);
        }
    });
}

using Wave = double (*)(double);

// Handles both kinds of angle, since either way they are already in the slots.
void waveOfSlots(Wave waveAt, float* slots, std::size_t first, std::size_t last, WaveScale scale) {
    for (std::size_t k = first; k < last; ++k) {
        const double radians = static_cast<double>(slots[k]) * scale.degToRad;
        slots[k] = static_cast<float>(waveAt(radians) * scale.half + scale.half + scale.minValue);
    }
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

}  // namespace

Result prepareTable(Generator generator, const SideFields& fields, ParamSet& params,
                    SingleTable& table) {
    // params is written here even if a later check refuses; only the table is protected from a
    // refusal.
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

    // Subtracted in double and then rounded, so overflow shows up as infinity: limits of -3e38 and
    // 3e38 are each valid singles, but their range of 6e38 is not.
    const auto range = static_cast<float>(static_cast<double>(params.maxValue) -
                                          static_cast<double>(params.minValue));
    if (std::isinf(range))
        return Result::failure("The range of values is too large");
    // Divided by the count, not the count less one, so the end angle itself is not a slot: 0 to
    // 360 over 4 values gives a step of 90 and angles 0, 90, 180 and 270.
    const auto step = static_cast<float>(
        (static_cast<double>(params.endAngle) - static_cast<double>(params.startAngle)) /
        static_cast<double>(params.count));
    if (std::isinf(step))
        return Result::failure("The angle step is too large");
    if (sweepsAngles(generator) && !lastAngleFits(params, step)) {
        return Result::failure("The angle step is too large");
    }
    // Stored before any fill, because the fills take range and step from params and do not derive
    // them again.
    params.range = range;
    params.step = step;

    reallocate(table, slotCount(params.count));
    return Result::success();
}

std::size_t fillTable(Generator generator, SingleTable& table, const ParamSet& params,
                      RandomSource& random, float degToRad, SineAngles angles) {
    switch (generator) {
        case Generator::Sine:
            if (angles == SineAngles::Exact)
                fillSineExact(table, params, degToRad);
            else
                fillSine(table, params, degToRad);
            break;
        case Generator::FreeRandom:
            // Reseeding belongs to the random cases alone; the waves leave the random source as it
            // was.
            random.reseed();
            fillFreeRandom(table, params, random);
            break;
        case Generator::UniqueRandom:
            random.reseed();
            // The one fill that can stop early, so its own count is returned; the others fall
            // through to the full count.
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

GenerateResult generate(Generator generator, const SideFields& fields, ParamSet& params,
                        SingleTable& table, RandomSource& random, float degToRad, SineAngles angles,
                        const std::function<void()>& beforeFill) {
    if (Result r = prepareTable(generator, fields, params, table); !r.ok) {
        return {GenerateResult::Outcome::Refused, std::move(r.message)};
    }
    // Reached only once the checks have passed and the table has its new size, but before this run
    // writes any slot. An empty function is skipped, since calling one throws.
    if (beforeFill)
        beforeFill();
    const std::size_t placed = fillTable(generator, table, params, random, degToRad, angles);
    // Fewer values than slots means the unique fill gave up, and the caller learns how many
    // leading slots to count on.
    if (placed < valueCount(params.count)) {
        return {GenerateResult::Outcome::Exhausted, {}, placed};
    }
    return {GenerateResult::Outcome::Ready, {}, placed};
}

void fillSine(SingleTable& table, const ParamSet& params, float degToRad) {
    accumulatedAngles(table, params);
    const WaveScale scale = scaleOf(params, degToRad);
    // The angles must all be in place by now, as every range reads its own from the table.
    valuesInParallel(valueCount(params.count), [&](std::size_t first, std::size_t last) {
        sineOfSlots(table.data(), first, last, scale);
    });
}

void fillSineExact(SingleTable& table, const ParamSet& params, float degToRad) {
    const WaveScale scale = scaleOf(params, degToRad);
    valuesInParallel(valueCount(params.count), [&](std::size_t first, std::size_t last) {
        sineOfExactAngles(table.data(), first, last, params, scale);
    });
}

void fillWave(Generator wave, SingleTable& table, const ParamSet& params, float degToRad,
              SineAngles angles) {
    const std::size_t n = valueCount(params.count);
    // Exact angles are independent of each other, so they can be written in parallel; summed ones
    // go through accumulatedAngles, which keeps their order. Both leave one angle per slot for the
    // shared pass below.
    if (angles == SineAngles::Exact) {
        valuesInParallel(n, [&](std::size_t first, std::size_t last) {
            for (std::size_t k = first; k < last; ++k)
                table[k] = exactAngle(params, k);
        });
    } else {
        accumulatedAngles(table, params);
    }
    // Looked up once for the whole table, so the choice of wave is not repeated for each slot.
    const Wave waveAt = waveOf(wave);
    const WaveScale scale = scaleOf(params, degToRad);
    valuesInParallel(n, [&](std::size_t first, std::size_t last) {
        waveOfSlots(waveAt, table.data(), first, last, scale);
    });
}
