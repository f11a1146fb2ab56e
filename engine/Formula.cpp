#include "engine/Formula.h"

#include <muParser.h>
#include <omp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Waves.h"

namespace {

double roundAway(double value) {
    return std::round(value);
}
double floorOf(double value) {
    return std::floor(value);
}
double ceilOf(double value) {
    return std::ceil(value);
}
double truncOf(double value) {
    return std::trunc(value);
}
double clampOf(double value, double lo, double hi) {
    return value < lo ? lo : value > hi ? hi : value;
}

void defineOwnNames(mu::Parser& parser) {
    parser.DefineConst("pi", std::numbers::pi);
    parser.DefineConst("e", std::numbers::e);
    parser.DefineFun("round", roundAway);
    parser.DefineFun("floor", floorOf);
    parser.DefineFun("ceil", ceilOf);
    parser.DefineFun("trunc", truncOf);
    parser.DefineFun("clamp", clampOf);
    parser.DefineFun("tri", triangleWave);
    parser.DefineFun("saw", sawWave);
    parser.DefineFun("square", squareWave);
}

// The library's message made one line of ours: lower case first, no full stop, and the position
// where the library gives one and the message does not already say it.
std::string reasonOf(const mu::ParserError& error) {
    std::string reason = error.GetMsg();
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    if (error.GetPos() >= 0 && reason.find("position") == std::string::npos)
        reason += " at position " + std::to_string(error.GetPos());
    return reason;
}

}  // namespace

struct Formula::Compiled {
    mu::Parser parser;
    std::vector<std::vector<double>> buffers;
    std::vector<bool> read;
};

Formula::Formula() = default;
Formula::~Formula() = default;

Result Formula::compile(const std::string& text, std::span<const std::string_view> variables,
                        std::span<const FormulaConstant> constants) {
    // Debian's muParser works out a bulk on OpenMP threads; on one, a table takes the same time
    // on a busy machine and no threads are left waiting.
    omp_set_num_threads(1);
    auto compiled = std::make_unique<Compiled>();
    mu::Parser& parser = compiled->parser;
    try {
        // The library's optimizer regroups k * 0.1 * 3 into k * 0.3, which rounds differently;
        // every step is worked out in double as written, as compiled C would.
        parser.EnableOptimizer(false);
        defineOwnNames(parser);
        compiled->buffers.assign(variables.size(), std::vector<double>(chunkSize));
        for (std::size_t i = 0; i < variables.size(); ++i)
            parser.DefineVar(std::string(variables[i]), compiled->buffers[i].data());
        for (const FormulaConstant& constant : constants)
            parser.DefineConst(std::string(constant.name), constant.value);
        parser.SetExpr(text);
        // The first evaluation parses the whole text and finds the variables it reads.
        parser.Eval();
        if (parser.GetNumResults() != 1) {
            return Result::failure(std::to_string(parser.GetNumResults()) +
                                   " values between commas: the formula must give one");
        }
        const mu::varmap_type& used = parser.GetUsedVar();
        for (const std::string_view name : variables)
            compiled->read.push_back(used.count(std::string(name)) > 0);
    } catch (const mu::ParserError& error) {
        return Result::failure(reasonOf(error));
    }
    compiled_ = std::move(compiled);
    return Result::success();
}

bool Formula::reads(std::size_t variable) const {
    return compiled_->read[variable];
}

std::span<double> Formula::buffer(std::size_t variable) {
    return compiled_->buffers[variable];
}

Result Formula::evaluate(std::size_t count, double* out) {
    try {
        compiled_->parser.Eval(out, static_cast<int>(count));
    } catch (const mu::ParserError& error) {
        return Result::failure(reasonOf(error));
    }
    return Result::success();
}

std::string notFinite(double value, std::size_t index) {
    const char* const text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return "value " + std::string(text) + " at index " + std::to_string(index) + " is not finite";
}
