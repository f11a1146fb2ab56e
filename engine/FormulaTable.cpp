#include "engine/FormulaTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/Combine.h"
#include "engine/Formula.h"
#include "engine/Generators.h"
#include "engine/Parallel.h"
#include "engine/Waves.h"

namespace {

enum TableVariable : std::size_t { X, R, K, T, U, F, J };
constexpr std::array<std::string_view, 7> tableVariables{"x", "r", "k", "t", "u", "f", "j"};

enum CVariable : std::size_t { CA, CB, CK, CF, CJ };
constexpr std::array<std::string_view, 5> cVariables{"a", "b", "k", "f", "j"};

// A table of n values falls into frames of w values: the whole table is one frame without a
// frame size, and a last frame that is cut short still counts.
struct FrameShape {
    double size;
    double count;
};

// Works a formula out over a large table on every core: each range of whole chunks on a worker
// with its own compiled copy, since a parser is not shared between threads. work(formula, first,
// last) fills its range and ends at its first failure; the failure of the lowest range is the one
// a single pass would have met first.
template <typename Compile, typename Work>
Result inRanges(std::size_t n, const Compile& compile, const Work& work) {
    const std::size_t parts = rangeCount(n, minimumPerThread);
    std::vector<Result> results(parts, Result::success());
    forEachRange(n, parts, Formula::chunkSize,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     Formula compiled;
                     results[part] = compile(compiled);
                     if (results[part].ok)
                         results[part] = work(compiled, first, last);
                 });
    for (Result& result : results) {
        if (!result.ok)
            return std::move(result);
    }
    return Result::success();
}

FrameShape frameShape(std::size_t n, std::size_t frameSize) {
    const std::size_t size = frameSize == 0 ? std::max<std::size_t>(n, 1) : frameSize;
    return {static_cast<double>(size), static_cast<double>((n + size - 1) / size)};
}

// The frame of value k and its index in the frame, as f and j.
void fillFrameVariables(Formula& formula, std::size_t frameVariable, std::size_t indexVariable,
                        FrameShape shape, std::size_t first, std::size_t count) {
    const auto size = static_cast<std::size_t>(shape.size);
    for (const std::size_t variable : {frameVariable, indexVariable}) {
        if (!formula.reads(variable))
            continue;
        double* const out = formula.buffer(variable).data();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = first + i;
            out[i] = static_cast<double>(variable == frameVariable ? k / size : k % size);
        }
    }
}

// A value no table holds: where an operator of whole numbers refused its operands, what it
// refused ("value at index 3: 2.5 & 1: & takes whole numbers of 64 bits"), else that it is not
// finite.
std::string refusedValue(const Formula& formula, double value, std::size_t index) {
    const std::string fault = formula.operandFault();
    if (std::isnan(value) && !fault.empty())
        return "value at index " + std::to_string(index) + ": " + fault;
    return notFinite(value, index);
}

// The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes no
// terminator, hence the length taken from the end pointer.
std::string doesNotFitSingle(double value, std::size_t index) {
    char text[32];
    char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    return "value " + std::string(text, end - text) + " at index " + std::to_string(index) +
           " does not fit a single";
}

// Fills the buffers the formula reads for the chunk of values from `first`, one loop each.
template <typename Real>
void fillTableVariables(Formula& formula, const BasicParamSet<Real>& params, std::size_t n,
                        std::size_t first, std::size_t count) {
    const double startAngle = params.startAngle;
    const double step = params.step;
    const auto values = static_cast<double>(n);
    const auto fill = [&](std::size_t variable, auto valueAt) {
        if (!formula.reads(variable))
            return;
        double* const out = formula.buffer(variable).data();
        for (std::size_t i = 0; i < count; ++i)
            out[i] = valueAt(static_cast<double>(first + i));
    };
    const auto degrees = [&](double k) { return startAngle + k * step; };
    fill(X, degrees);
    fill(R, [&](double k) { return radiansOf(degrees(k)); });
    fill(K, [](double k) { return k; });
    fill(T, [&](double k) { return k / values; });
    fill(U, [&](double k) { return n == 1 ? 0 : k / (values - 1); });
}

using SideConstants = std::array<FormulaConstant, 7>;

SideConstants sideConstants(std::size_t n, double minValue, double maxValue, double range,
                            FrameShape frames) {
    return {{
        {"n", static_cast<double>(n)},
        {"min", minValue},
        {"max", maxValue},
        {"range", range},
        {"mid", (minValue + maxValue) / 2},
        {"w", frames.size},
        {"frames", frames.count},
    }};
}

Result compileForC(const std::string& text, std::size_t n, FrameShape frames, Formula& formula) {
    const std::array<FormulaConstant, 3> constants{{
        {"n", static_cast<double>(n)},
        {"w", frames.size},
        {"frames", frames.count},
    }};
    return formula.compile(text, cVariables, constants);
}

}  // namespace

template <typename Real>
Result generateFromFormula(const std::string& formula, const SideFields& fields,
                           BasicParamSet<Real>& params, Table<Real>& table, AngleEnd end,
                           std::size_t frameSize) {
    Table<Real> values;
    // The formula's angles run as sine's do, so they are checked as sine's.
    if (Result r = prepareTable(Generator::Sine, fields, params, values, end); !r.ok)
        return r;
    const std::size_t n = valueCount(params.count);
    const double minValue = params.minValue;
    const double maxValue = params.maxValue;
    const FrameShape frames = frameShape(n, frameSize);
    const SideConstants constants =
        sideConstants(n, minValue, maxValue, static_cast<double>(params.range), frames);
    const auto compile = [&](Formula& compiled) {
        return compiled.compile(formula, tableVariables, constants);
    };

    const auto work = [&](Formula& compiled, std::size_t from, std::size_t to) {
        std::array<double, Formula::chunkSize> results;
        for (std::size_t first = from; first < to; first += Formula::chunkSize) {
            const std::size_t count = std::min(Formula::chunkSize, to - first);
            fillTableVariables(compiled, params, n, first, count);
            fillFrameVariables(compiled, F, J, frames, first, count);
            if (Result r = compiled.evaluate(count, results.data()); !r.ok)
                return r;
            for (std::size_t i = 0; i < count; ++i) {
                if (!std::isfinite(results[i]))
                    return Result::failure(refusedValue(compiled, results[i], first + i));
                const auto value = static_cast<Real>(results[i]);
                if (!std::isfinite(value))
                    return Result::failure(doesNotFitSingle(results[i], first + i));
                values[first + i] = value;
            }
        }
        return Result::success();
    };
    if (Result r = inRanges(n, compile, work); !r.ok)
        return r;
    table.swap(values);
    return Result::success();
}

Result checkSideFormula(const std::string& formula) {
    Formula compiled;
    return compiled.compile(formula, tableVariables, sideConstants(0, 0, 0, 0, frameShape(0, 0)));
}

Result formulaSources(const std::string& formula, FormulaSources& outSources) {
    Formula compiled;
    if (Result r = compileForC(formula, 0, frameShape(0, 0), compiled); !r.ok)
        return r;
    outSources.a = compiled.reads(CA) || !compiled.reads(CB);
    outSources.b = compiled.reads(CB);
    return Result::success();
}

template <typename Real>
Result combineFromFormula(const std::string& formula, const Table<Real>& tableA,
                          const BasicParamSet<Real>& paramsA, const Table<Real>& tableB,
                          const BasicParamSet<Real>& paramsB, DoubleTable& tableC,
                          BasicParamSet<Real>& paramsC, std::size_t frameSize) {
    FormulaSources sources;
    if (Result r = formulaSources(formula, sources); !r.ok)
        return r;
    if (sources.a && sources.b && paramsA.count != paramsB.count)
        return Result::failure("The # of Values from A and B are not equal");
    const BasicParamSet<Real>& source = sources.a ? paramsA : paramsB;
    const std::size_t n = valueCount(source.count);
    const FrameShape frames = frameShape(n, frameSize);
    const auto compile = [&](Formula& compiled) {
        return compileForC(formula, n, frames, compiled);
    };

    DoubleTable values(slotCount(source.count));
    const auto work = [&](Formula& compiled, std::size_t from, std::size_t to) {
        for (std::size_t first = from; first < to; first += Formula::chunkSize) {
            const std::size_t count = std::min(Formula::chunkSize, to - first);
            for (std::size_t i = 0; i < count; ++i) {
                if (compiled.reads(CA))
                    compiled.buffer(CA)[i] = tableA[first + i];
                if (compiled.reads(CB))
                    compiled.buffer(CB)[i] = tableB[first + i];
                if (compiled.reads(CK))
                    compiled.buffer(CK)[i] = static_cast<double>(first + i);
            }
            fillFrameVariables(compiled, CF, CJ, frames, first, count);
            if (Result r = compiled.evaluate(count, values.data() + first); !r.ok)
                return r;
            for (std::size_t i = first; i < first + count; ++i) {
                if (!std::isfinite(values[i]))
                    return Result::failure(refusedValue(compiled, values[i], i));
            }
        }
        return Result::success();
    };
    if (Result r = inRanges(n, compile, work); !r.ok)
        return r;
    tableC.swap(values);
    paramsC = source;
    return storeCombinedExtremes(tableC, n, paramsC);
}

template Result generateFromFormula(const std::string&, const SideFields&, ParamSet&, SingleTable&,
                                    AngleEnd, std::size_t);
template Result generateFromFormula(const std::string&, const SideFields&, DoubleParamSet&,
                                    DoubleTable&, AngleEnd, std::size_t);
template Result combineFromFormula(const std::string&, const SingleTable&, const ParamSet&,
                                   const SingleTable&, const ParamSet&, DoubleTable&, ParamSet&,
                                   std::size_t);
template Result combineFromFormula(const std::string&, const DoubleTable&, const DoubleParamSet&,
                                   const DoubleTable&, const DoubleParamSet&, DoubleTable&,
                                   DoubleParamSet&, std::size_t);
