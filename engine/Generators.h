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

// How the sine fill (and each wave's) finds each angle: added up step by step, as tables have
// always been made (in single precision in the window's arithmetic), or worked out on its own as
// startAngle + k x step in double, which does not drift on long tables.
enum class SineAngles { Accumulated, Exact };

// Where the angles stop: one step short of the end angle, as the window's tables always have, so
// that 0 ... 360 is one whole period; or at the end angle, the step then being
// (endAngle - startAngle) / (values - 1), and 0 for a single value.
enum class AngleEnd { Excluded, Included };

// How a fill sweeps its angles.
struct Sweep {
    SineAngles angles = SineAngles::Accumulated;
    AngleEnd end = AngleEnd::Excluded;
};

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

// Each function below works on a table of singles with the window's arithmetic (angles in
// single, the window's degree factor, each value stored as a single) or on a table of doubles
// with the exact one (angles in double, pi / 180, values as worked out).

// The checks of a generator click and what follows them: read and check the fields, derive
// range and step, reallocate the table. A refusal leaves the table as it was.
template <typename Real>
Result prepareTable(Generator generator, const SideFields& fields, BasicParamSet<Real>& params,
                    Table<Real>& table, AngleEnd end = AngleEnd::Excluded);

// Reseeds a random generator and fills slots 0 ... n - 1 of a prepared table. Returns the number
// of values placed: n, or fewer when the unique fill spent its collision budget.
template <typename Real>
std::size_t fillTable(Generator generator, Table<Real>& table, const BasicParamSet<Real>& params,
                      RandomSource& random, float degToRad,
                      SineAngles angles = SineAngles::Accumulated);

// The engine's whole part of a generator click: prepareTable, then beforeFill, then fillTable.
template <typename Real>
GenerateResult generate(Generator generator, const SideFields& fields, BasicParamSet<Real>& params,
                        Table<Real>& table, RandomSource& random, float degToRad, Sweep sweep = {},
                        const std::function<void()>& beforeFill = {});

// The sine fill: values swing between minValue and maxValue around their midpoint.
template <typename Real>
void fillSine(Table<Real>& table, const BasicParamSet<Real>& params, float degToRad,
              SineAngles angles = SineAngles::Accumulated);

// The same fill with each angle worked out on its own: startAngle + k x step.
template <typename Real>
void fillSineExact(Table<Real>& table, const BasicParamSet<Real>& params, float degToRad) {
    fillSine(table, params, degToRad, SineAngles::Exact);
}

// The fill of cosine, triangle, saw or square, each step as the sine fill's; in double each
// value is what a formula gives for mid + range / 2 x cos(r), tri(r), saw(r) or square(r).
template <typename Real>
void fillWave(Generator wave, Table<Real>& table, const BasicParamSet<Real>& params, float degToRad,
              SineAngles angles);
