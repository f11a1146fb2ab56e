// The text and the bytes come from the real tarvenna-table, as a Makefile would run it.
#include <cstdio>
#include <string>
#include <vector>

#include "Producer.h"
#include "cli/RunProgram.h"

namespace {

// A sine a quarter of the range beyond each end, saturated: several values at each end, the
// rest fractions to be rounded. Its ends are multiples of a quarter of the span, which a single
// holds exactly.
std::string sineStep(const MatrixCase& c) {
    const auto lowest = static_cast<double>(lowestNumber(c.size, c.signedness));
    const double span = static_cast<double>(highestNumber(c.size, c.signedness)) + 1 - lowest;
    char step[96];
    std::snprintf(step, sizeof step, "sine:0,359,%zu,%.0f,%.0f", c.count, lowest - span / 4,
                  lowest + span * 5 / 4);
    return step;
}

std::vector<std::string> tableArguments(const MatrixCase& c) {
    return {"--a",
            sineStep(c),
            "--c",
            "a",
            "--size",
            wholeSizeName(c.size),
            c.signedness == Signedness::Signed ? "--signed" : "--unsigned",
            "--overflow",
            "saturate",
            "--preset",
            c.preset};
}

Result run(const std::vector<std::string>& arguments, std::string& out) {
    ProgramRun made = runTable(arguments);
    if (made.status != 0 || !made.err.empty())
        return Result::failure("exit " + std::to_string(made.status) + ": " + made.err);
    out = std::move(made.out);
    return Result::success();
}

}  // namespace

Result produce(const MatrixCase& matrixCase, Produced& outProduced) {
    std::vector<std::string> text = tableArguments(matrixCase);
    if (matrixCase.hex)
        text.emplace_back("--hex");
    text.insert(text.end(), {"--per-line", std::to_string(matrixCase.perLine)});
    if (!matrixCase.label.empty())
        text.insert(text.end(), {"--label", matrixCase.label});
    if (matrixCase.header)
        text.emplace_back("--header");

    std::vector<std::string> binary = tableArguments(matrixCase);
    binary.emplace_back("--binary");
    if (matrixCase.endian)
        binary.insert(binary.end(),
                      {"--endian", *matrixCase.endian == ByteOrder::Big ? "big" : "little"});

    if (Result r = run(text, outProduced.text); !r.ok)
        return r;
    return run(binary, outProduced.bytes);
}
