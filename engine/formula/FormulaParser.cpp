#include "engine/formula/FormulaParser.h"

#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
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
    std::string operandFault;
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

// The remainder with the sign of the divisor, as floor division leaves it: Python's %, worked out
// from fmod, which is exact.
double floorRemainder(double a, double b) {
    const double remainder = std::fmod(a, b);
    if (remainder == 0)
        return std::copysign(0.0, b);
    return (b < 0) != (remainder < 0) ? remainder + b : remainder;
}

// The operators of whole numbers meet their operands on the thread that evaluates; the first one
// refused in an evaluation is kept, and its value is NaN.
thread_local std::string firstOperandFault;

double refuse(const char* name, double a, double b, const char* rule) {
    if (firstOperandFault.empty()) {
        char text[96];
        std::snprintf(text, sizeof text, "%.17g %s %.17g: %s %s", a, name, b, name, rule);
        firstOperandFault = text;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// A whole number a 64-bit integer holds; 2^63 is the first double beyond.
bool asWhole(double value, std::int64_t& whole) {
    if (!(value == std::trunc(value)) || value < -9223372036854775808.0 ||
        value >= 9223372036854775808.0)
        return false;
    whole = static_cast<std::int64_t>(value);
    return true;
}

template <typename Operation>
double onWholes(const char* name, double a, double b, Operation operation) {
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!asWhole(a, x) || !asWhole(b, y))
        return refuse(name, a, b, "takes whole numbers of 64 bits");
    return operation(x, y);
}

double bitAnd(double a, double b) {
    return onWholes("&", a, b, [](std::int64_t x, std::int64_t y) { return double(x & y); });
}
double bitOr(double a, double b) {
    return onWholes("|", a, b, [](std::int64_t x, std::int64_t y) { return double(x | y); });
}
double bitXor(double a, double b) {
    return onWholes("xor", a, b, [](std::int64_t x, std::int64_t y) { return double(x ^ y); });
}

// Shifts of 0 ... 63 places; a left shift whose result leaves 64 bits is refused, as Python's
// numbers have no such bound.
double shiftLeft(double a, double b) {
    return onWholes("<<", a, b, [&](std::int64_t x, std::int64_t y) {
        if (y < 0 || y > 63)
            return refuse("<<", a, b, "shifts by 0 to 63 places");
        const auto shifted = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << y);
        if ((shifted >> y) != x)
            return refuse("<<", a, b, "leaves 64 bits");
        return double(shifted);
    });
}
double shiftRight(double a, double b) {
    return onWholes(">>", a, b, [&](std::int64_t x, std::int64_t y) {
        if (y < 0 || y > 63)
            return refuse(">>", a, b, "shifts by 0 to 63 places");
        return double(x >> y);
    });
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
    parser.DefineFun("mod", floorRemainder);
    parser.DefineFun("xor", bitXor);
    // Ranked as Python ranks them, as far as muParser's ranks go: % with * and /, the shifts
    // below + and - (with the comparisons), & above | (which ranks with &&).
    parser.DefineOprt("%", floorRemainder, mu::prMUL_DIV);
    parser.DefineOprt("<<", shiftLeft, mu::prCMP);
    parser.DefineOprt(">>", shiftRight, mu::prCMP);
    parser.DefineOprt("&", bitAnd, mu::prLOGIC);
    parser.DefineOprt("|", bitOr, mu::prLAND);
}

// The edits that make one name the other, a swap of two neighbours counting as one.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// A name the parser does not know: what it is, and the known names closest to it: "unknown name
// "sinn" at position 0: did you mean sin or sinh?".
std::string unknownName(const mu::Parser& parser, const std::string& name, int position) {
    std::vector<std::string> known;
    for (const auto& [known_name, unused] : parser.GetFunDef())
        known.push_back(known_name);
    for (const auto& [known_name, unused] : parser.GetConst())
        known.push_back(known_name);
    for (const auto& [known_name, unused] : parser.GetVar())
        known.push_back(known_name);
    // The closest names alone: one edit for a short name, two for a longer one, and none for a
    // name of a letter or two, which is that close to every other.
    const std::size_t most = name.size() <= 2 ? 0 : name.size() <= 4 ? 1 : 2;
    std::size_t best = most + 1;
    std::vector<std::string> close;
    for (const std::string& candidate : known) {
        const std::size_t distance = editDistance(name, candidate);
        if (distance > most || distance > best)
            continue;
        if (distance < best)
            close.clear();
        best = distance;
        close.push_back(candidate);
    }
    std::sort(close.begin(), close.end());
    close.erase(std::unique(close.begin(), close.end()), close.end());
    std::string reason = "unknown name \"" + name + "\" at position " + std::to_string(position);
    if (close.empty())
        return reason;
    reason += ": did you mean ";
    for (std::size_t i = 0; i < close.size(); ++i)
        reason += (i == 0 ? "" : i + 1 == close.size() ? " or " : ", ") + close[i];
    return reason + "?";
}

// The name a token of the text begins with, if it begins with one.
std::string leadingName(const std::string& token) {
    std::size_t end = 0;
    while (end < token.size() &&
           (std::isalnum(static_cast<unsigned char>(token[end])) || token[end] == '_'))
        ++end;
    const bool name = end > 0 && !std::isdigit(static_cast<unsigned char>(token[0]));
    return name ? token.substr(0, end) : std::string();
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
        const std::string name = error.GetCode() == mu::ecUNASSIGNABLE_TOKEN
                                     ? leadingName(error.GetToken())
                                     : std::string();
        parser.reason =
            name.empty() ? reasonOf(error) : unknownName(parser.parser, name, error.GetPos());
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
        firstOperandFault.clear();
        parser->parser.Eval(out, static_cast<int>(count));
        parser->operandFault = firstOperandFault;
        return formulaOk;
    });
}

const char* operandFault(const FormulaParser* parser) {
    return parser->operandFault.c_str();
}

constexpr FormulaParserFunctions functions{create, release, compile,  reason,
                                           reads,  buffer,  evaluate, operandFault};

}  // namespace

const FormulaParserFunctions& formulaParser() {
    return functions;
}
