#pragma once

#include <cstddef>

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/Table.h"

// In a table of singles or of doubles, from the same draws.

// Free random whole numbers: floor(r x range + minValue) for each value.
template <typename Real>
void fillFreeRandom(Table<Real>& table, const BasicParamSet<Real>& params, RandomSource& random);

// The unique fill's extra check, made after readParams and before range and step are stored.
template <typename Real>
Result checkUniqueCapacity(const BasicParamSet<Real>& params);

// Random whole numbers that never repeat, for parameters checkUniqueCapacity admitted. Returns
// the number of values placed: all of them, or fewer when the collision budget floor(range x 5)
// is spent; the slots placed so far are kept.
template <typename Real>
std::size_t fillUniqueRandom(Table<Real>& table, const BasicParamSet<Real>& params,
                             RandomSource& random);
