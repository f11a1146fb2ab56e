#include "engine/formula/FormulaParser.h"

#include <muParser.h>
#include <omp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Waves.h"

struct FormulaParser {
    mu::Parser parser;
    std::vector<std::vector<double>> buffers;
    std::vector<bool> read;
    std::string reason;
};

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

// Runs work, turning the parser's refusal into the reason and running out of memory into its
// status: no exception leaves the parser.
template <typename Work>
int guarded(FormulaParser& parser, Work work) {
    try {
        return work();
    } catch (const mu::ParserError& error) {
        parser.reason = reasonOf(error);
        return formulaFailed;
    } catch (...) {
        // The containers throw only when they find no memory.
        return formulaOutOfMemory;
    }
}

FormulaParser* create() {
    return new (std::nothrow) FormulaParser;
}

void release(FormulaParser* parser) {
    delete parser;
}

int compile(FormulaParser* compiled, const char* text, const char* const* variables,
            size_t variableCount, const char* const* constantNames, const double* constantValues,
            size_t constantCount, size_t chunkSize) {
    // Debian's muParser works out a bulk on OpenMP threads; on one, a table takes the same time
    // on a busy machine and no threads are left waiting.
    omp_set_num_threads(1);
    return guarded(*compiled, [&] {
        mu::Parser& parser = compiled->parser;
        // The library's optimizer regroups k * 0.1 * 3 into k * 0.3, which rounds differently;
        // every step is worked out in double as written, as compiled C would.
        parser.EnableOptimizer(false);
        defineOwnNames(parser);
        compiled->buffers.assign(variableCount, std::vector<double>(chunkSize));
        for (size_t i = 0; i < variableCount; ++i)
            parser.DefineVar(variables[i], compiled->buffers[i].data());
        for (size_t i = 0; i < constantCount; ++i)
            parser.DefineConst(constantNames[i], constantValues[i]);
        parser.SetExpr(text);
        // The first evaluation parses the whole text and finds the variables it reads.
        parser.Eval();
        if (parser.GetNumResults() != 1) {
            compiled->reason = std::to_string(parser.GetNumResults()) +
                               " values between commas: the formula must give one";
            return formulaFailed;
        }
        const mu::varmap_type& used = parser.GetUsedVar();
        compiled->read.clear();
        for (size_t i = 0; i < variableCount; ++i)
            compiled->read.push_back(used.count(variables[i]) > 0);
        return formulaOk;
    });
}

const char* reason(const FormulaParser* parser) {
    return parser->reason.c_str();
}

int reads(const FormulaParser* parser, size_t variable) {
    return parser->read[variable];
}

double* buffer(FormulaParser* parser, size_t variable) {
    return parser->buffers[variable].data();
}

int evaluate(FormulaParser* parser, size_t count, double* out) {
    return guarded(*parser, [&] {
        parser->parser.Eval(out, static_cast<int>(count));
        return formulaOk;
    });
}

constexpr FormulaParserFunctions functions{create, release, compile, reason,
                                           reads,  buffer,  evaluate};

}  // namespace

extern "C" __attribute__((visibility("default"))) const FormulaParserFunctions*
tarvenna_formula_parser() {
    return &functions;
}
