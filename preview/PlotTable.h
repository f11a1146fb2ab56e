#pragma once

#include "engine/ParamSet.h"
#include "engine/Table.h"
#include "preview/DrawingSurface.h"

// Draws a table as white dots over its zero line, onto a box the caller has cleared.
void plotTable(DrawingSurface& box, const SingleTable& table, const ParamSet& params,
               Colour zeroLine);
void plotTable(DrawingSurface& box, const DoubleTable& table, const ParamSet& params,
               Colour zeroLine);

// The cross of a failed unique random fill: a stroke in the given colour, one in the
// foreground colour.
void markFailure(DrawingSurface& box, Colour colour);
