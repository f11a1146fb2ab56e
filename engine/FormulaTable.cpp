#include "engine/FormulaTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/Combine.h"
#include "engine/Formula.h"
#include "engine/Generators.h"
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
    Formula compiled;
    if (Result r = compiled.compile(formula, tableVariables, constants); !r.ok)
        return r;

    std::array<double, Formula::chunkSize> results;
    for (std::size_t first = 0; first < n; first += Formula::chunkSize) {
        const std::size_t count = std::min(Formula::chunkSize, n - first);
        fillTableVariables(compiled, params, n, first, count);
        fillFrameVariables(compiled, F, J, frames, first, count);
        if (Result r = compiled.evaluate(count, results.data()); !r.ok)
            return r;
        for (std::size_t i = 0; i < count; ++i) {
            if (!std::isfinite(results[i]))
                return Result::failure(notFinite(results[i], first + i));
            const auto value = static_cast<Real>(results[i]);
            if (!std::isfinite(value))
                return Result::failure(doesNotFitSingle(results[i], first + i));
            values[first + i] = value;
        }
    }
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
    Formula compiled;
    if (Result r = compileForC(formula, n, frames, compiled); !r.ok)
        return r;

    DoubleTable values(slotCount(source.count));
    for (std::size_t first = 0; first < n; first += Formula::chunkSize) {
        const std::size_t count = std::min(Formula::chunkSize, n - first);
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
                return Result::failure(notFinite(values[i], i));
        }
    }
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
