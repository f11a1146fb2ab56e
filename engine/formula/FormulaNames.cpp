#include "engine/formula/FormulaNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>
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

}  // namespace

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

namespace {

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
std::string messageOf(const mu::ParserError& error) {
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

std::string takeOperandFault() {
    return std::exchange(firstOperandFault, std::string());
}

std::string reasonOf(const mu::ParserError& error, const mu::Parser& parser) {
    const std::string name =
        error.GetCode() == mu::ecUNASSIGNABLE_TOKEN ? leadingName(error.GetToken()) : std::string();
    return name.empty() ? messageOf(error) : unknownName(parser, name, error.GetPos());
}
