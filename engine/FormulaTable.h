#pragma once

#include <string>

#include "engine/Generators.h"
#include "engine/ParamSet.h"
#include "engine/Result.h"
#include "engine/SideFields.h"
#include "engine/Table.h"

// Table A or B from a formula over its five fields, read and checked as for sine. For each
// value k = 0 ... n - 1 the formula is worked out in double and stored in the table's precision
// (a single or the double itself), unscaled,
// with x = startAngle + k x step in degrees (in double), r the same in radians, k, n, t = k / n,
// u = k / (n - 1) (0 when n is 1), min, max, range (as the table stores it) and
// mid = (min + max) / 2, and over frames of frameSize values (the whole table as one frame where
// it is 0) f, the frame of k, j, k's index in its frame, w, the frame size, and frames, their
// number. A formula that does not compile or gives a value the table cannot hold
// is refused with its reason; a refusal leaves the table as it was, params as readParams left it.
template <typename Real>
Result generateFromFormula(const std::string& formula, const SideFields& fields,
                           BasicParamSet<Real>& params, Table<Real>& table,
                           AngleEnd end = AngleEnd::Excluded, std::size_t frameSize = 0);

// Whether a side's formula compiles, before any field is read: the parser's reason when not.
Result checkSideFormula(const std::string& formula);

// The tables a formula for C reads: A when it names a, B when it names b, and A when it names
// neither, for its count.
struct FormulaSources {
    bool a = false;
    bool b = false;
};

// The sources of a formula for C; fails as combineFromFormula would on a formula that does not
// compile.
Result formulaSources(const std::string& formula, FormulaSources& outSources);

// C from a formula over a and b (the values of A and B at k, in double), k, n and the frames
// f, j, w and frames as a side's formula has them, stored in
// double with the extremes of its values, as the combinations store them. Both tables must
// hold the same count when it reads both. Unequal counts and a formula that fails leave C as it
// was; values that cross each other out or lie beyond the parameters' range keep the new values.
template <typename Real>
Result combineFromFormula(const std::string& formula, const Table<Real>& tableA,
                          const BasicParamSet<Real>& paramsA, const Table<Real>& tableB,
                          const BasicParamSet<Real>& paramsB, DoubleTable& tableC,
                          BasicParamSet<Real>& paramsC, std::size_t frameSize = 0);
