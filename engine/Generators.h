#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/SideFields.h"
#include "engine/Table.h"

// The degree factor the tables have always been made with, a little short of pi / 180.
inline constexpr float degreeFactor = 0.017453292f;

// The window's three generators, then the command line's own: the waves scaled as sine is, and
// a shuffle of whole numbers.
enum class Generator { Sine, FreeRandom, UniqueRandom, Cosine, Triangle, Saw, Square, Shuffle };

// How the sine fill (and each wave's) finds each angle: added up step by step in single precision,
// as tables have always been made, or worked out as startAngle + k x step in double and rounded
// once, which does not drift on long tables.
enum class SineAngles { Accumulated, Exact };

struct GenerateResult {
    enum class Outcome {
        Ready,      // the table is filled
        Refused,    // a check failed; message says why, the table is untouched
        Exhausted,  // the unique fill spent its collision budget; slots placed so far are kept
    };
    Outcome outcome = Outcome::Ready;
    std::string message;
    std::size_t placed = 0;  // the values placed before a spent budget
};

// The checks of a generator click and what follows them: read and check the fields, derive
// range and step, reallocate the table. A refusal leaves the table as it was.
Result prepareTable(Generator generator, const SideFields& fields, ParamSet& params,
                    SingleTable& table);

// Reseeds a random generator and fills slots 0 ... n - 1 of a prepared table. Returns the number
// of values placed: n, or fewer when the unique fill spent its collision budget.
std::size_t fillTable(Generator generator, SingleTable& table, const ParamSet& params,
                      RandomSource& random, float degToRad,
                      SineAngles angles = SineAngles::Accumulated);

// The engine's whole part of a generator click: prepareTable, then beforeFill, then fillTable.
GenerateResult generate(Generator generator, const SideFields& fields, ParamSet& params,
                        SingleTable& table, RandomSource& random, float degToRad,
                        SineAngles angles = SineAngles::Accumulated,
                        const std::function<void()>& beforeFill = {});

// The sine fill: values swing between minValue and maxValue around their midpoint.
void fillSine(SingleTable& table, const ParamSet& params, float degToRad);

// The same fill with each angle worked out on its own: startAngle + k x step, rounded to a single.
void fillSineExact(SingleTable& table, const ParamSet& params, float degToRad);

// The fill of cosine, triangle, saw or square, each step as the sine fill's: the wave of the
// angle's radians (in double) x range / 2 + range / 2 + minValue, stored as a single.
void fillWave(Generator wave, SingleTable& table, const ParamSet& params, float degToRad,
              SineAngles angles);
