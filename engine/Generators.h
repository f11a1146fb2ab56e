#pragma once

#include <string>

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/SideFields.h"
#include "engine/Table.h"

enum class Generator { Sine, FreeRandom, UniqueRandom };

struct GenerateResult {
    enum class Outcome {
        Ready,      // the table is filled
        Refused,    // a check failed; message says why, the table is untouched
        Exhausted,  // the unique fill spent its collision budget; slots placed so far are kept
    };
    Outcome outcome = Outcome::Ready;
    std::string message;
};

// The engine's part of a generator click: read and check the fields, derive range and step,
// reallocate the table, reseed (random generators) and fill slots 0 ... n - 1.
GenerateResult generate(Generator generator, const SideFields& fields, ParamSet& params,
                        SingleTable& table, RandomSource& random, float degToRad);

// The sine fill: values swing between minValue and maxValue around their midpoint.
void fillSine(SingleTable& table, const ParamSet& params, float degToRad);
