#pragma once

#include <cstddef>

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/Table.h"

// Free random whole numbers: floor(r x range + minValue) for each value.
void fillFreeRandom(SingleTable& table, const ParamSet& params, RandomSource& random);

// The unique fill's extra check, made after readParams and before range and step are stored.
Result checkUniqueCapacity(const ParamSet& params);

// Random whole numbers that never repeat, for parameters checkUniqueCapacity admitted. Returns
// the number of values placed: all of them, or fewer when the collision budget floor(range x 5)
// is spent; the slots placed so far are kept.
std::size_t fillUniqueRandom(SingleTable& table, const ParamSet& params, RandomSource& random);
