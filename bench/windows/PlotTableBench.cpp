// plotTable onto the preview box's own image, the drawing every generator and combination ends
// with.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "preview/Colours.h"
#include "preview/PlotTable.h"
#include "windows/PictureBox.h"

namespace {

// The parameters and the box are made before the loop, so neither is timed. Nothing clears the box
// between iterations here, unlike in clearAndPlotTableA.
template <typename Table>
void plot(benchmark::State& state, const Table& table, Colour zeroLine) {
    const ParamSet params = sineParams(static_cast<float>(state.range(0)));
    PictureBox box;
    for (auto _ : state) {
        plotTable(box, table, params, zeroLine);
        // Makes the compiler treat memory as read at this point, so the stores of the drawing
        // cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}

void plotTableA(benchmark::State& state) {
    plot(state, sineTable(state.range(0)), blue);
}
BENCHMARK(plotTableA)->Apply(tableSizes);

void plotTableC(benchmark::State& state) {
    plot(state, sineTableC(state.range(0)), yellow);
}
BENCHMARK(plotTableC)->Apply(tableSizes);

// The clear is inside the timed loop, so the difference from plotTableA at the same size is what
// clearing costs.
void clearAndPlotTableA(benchmark::State& state) {
    const SingleTable table = sineTable(state.range(0));
    const ParamSet params = sineParams(static_cast<float>(state.range(0)));
    PictureBox box;
    for (auto _ : state) {
        box.clear();
        plotTable(box, table, params, blue);
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(clearAndPlotTableA)->Apply(tableSizes);

}  // namespace
