#pragma once

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/Table.h"

// The shuffle's checks, made after readParams and before range and step are stored: whole-number
// bounds, no more values than the whole numbers minValue ... maxValue - 1, and a range one draw
// can cover.
template <typename Real>
Result checkShuffle(const BasicParamSet<Real>& params);

// Different whole numbers from minValue ... maxValue - 1 in random order, the numbers RND draws
// from: a partial Fisher-Yates shuffle, one draw per value, so it never runs out of tries. When
// the count is the range it is a permutation of them.
template <typename Real>
void fillShuffle(Table<Real>& table, const BasicParamSet<Real>& params, RandomSource& random);
