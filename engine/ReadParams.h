#pragma once

#include "engine/ParamSet.h"
#include "engine/Result.h"
#include "engine/SideFields.h"

// Reads and checks one side's fields into its parameter set, in its precision. A field that does
// not read as a number leaves its parameter as it was; values read before a failure stay. range and
// step are left to the generator.
template <typename Real>
Result readParams(const SideFields& fields, BasicParamSet<Real>& params);
