// The benchmarks that need the application object: it is made first, as the program makes it,
// and a preview box is cleared as every click does before its table is filled.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "bench/SummaryReporter.h"
#include "bench/VectorRegisters.h"
#include "bench/windows/InWindowBench.h"
#include "windows/PictureBox.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    clearUpperHalves();
    PictureBox box;
    const bool afterApplication = upperHalvesInUse();
    box.clear();
    const bool afterClear = upperHalvesInUse();
    std::printf(
        "Upper halves of the vector registers in use: after the application object %s, "
        "after a preview box is cleared %s\n",
        afterApplication ? "yes" : "no", afterClear ? "yes" : "no");

    SummaryReporter reporter(inWindowComparisons());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
