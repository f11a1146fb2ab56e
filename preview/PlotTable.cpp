#include "preview/PlotTable.h"

void plotTable(DrawingSurface&, const SingleTable&, const ParamSet&, Colour) {}
void plotTable(DrawingSurface&, const DoubleTable&, const ParamSet&, Colour) {}
void markFailure(DrawingSurface&, Colour) {}
