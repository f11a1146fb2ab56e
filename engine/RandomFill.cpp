#include "engine/RandomFill.h"

void fillFreeRandom(SingleTable&, const ParamSet&, RandomSource&) {}

Result checkUniqueCapacity(const ParamSet&) { return Result::success(); }

bool fillUniqueRandom(SingleTable&, const ParamSet&, RandomSource&) { return true; }
