#include "engine/Generators.h"

#include <cmath>
#include <limits>

#include "engine/RandomFill.h"
#include "engine/ReadParams.h"

namespace {

GenerateResult refused(std::string message) {
    return {GenerateResult::Outcome::Refused, std::move(message)};
}

// Sine angles are accumulated in single precision; the last one must stay finite.
bool lastAngleFits(const ParamSet& params, float step) {
    const double lastAngle = std::fabs(static_cast<double>(params.startAngle)) +
                             static_cast<double>(valueCount(params.count)) *
                                 std::fabs(static_cast<double>(step));
    return lastAngle <= std::numeric_limits<float>::max();
}

}  // namespace

GenerateResult generate(Generator generator, const SideFields& fields, ParamSet& params,
                        SingleTable& table, RandomSource& random, float degToRad) {
    if (Result r = readParams(fields, params); !r.ok) return refused(r.message);
    if (generator == Generator::UniqueRandom) {
        if (Result r = checkUniqueCapacity(params); !r.ok) return refused(r.message);
    }

    const auto range = static_cast<float>(static_cast<double>(params.maxValue) -
                                          static_cast<double>(params.minValue));
    if (std::isinf(range)) return refused("The range of values is too large");
    const auto step = static_cast<float>(
        (static_cast<double>(params.endAngle) - static_cast<double>(params.startAngle)) /
        static_cast<double>(params.count));
    if (std::isinf(step)) return refused("The angle step is too large");
    if (generator == Generator::Sine && !lastAngleFits(params, step)) {
        return refused("The angle step is too large");
    }
    params.range = range;
    params.step = step;

    table.assign(slotCount(params.count), 0.0f);
    switch (generator) {
        case Generator::Sine:
            fillSine(table, params, degToRad);
            break;
        case Generator::FreeRandom:
            random.reseed();
            fillFreeRandom(table, params, random);
            break;
        case Generator::UniqueRandom:
            random.reseed();
            if (!fillUniqueRandom(table, params, random)) {
                return {GenerateResult::Outcome::Exhausted, {}};
            }
            break;
    }
    return {};
}

void fillSine(SingleTable& table, const ParamSet& params, float degToRad) {
    const double half = static_cast<double>(params.range) / 2;
    const double minValue = params.minValue;
    const std::size_t n = valueCount(params.count);
    float angle = params.startAngle;
    for (std::size_t k = 0; k < n; ++k) {
        const double radians = static_cast<double>(angle) * static_cast<double>(degToRad);
        table[k] = static_cast<float>(std::sin(radians) * half + half + minValue);
        angle += params.step;
    }
}
