#include "engine/Formula.h"

#include <muParser.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/formula/FormulaNames.h"

struct Formula::Compiled {
    mu::Parser parser;
    std::vector<std::vector<double>> buffers;
    std::vector<bool> read;
    std::string operandFault;
};

Formula::Formula() = default;
// Defined here, where Compiled is complete, as deleting it requires.
Formula::~Formula() = default;

Result Formula::compile(const std::string& text, std::span<const std::string_view> variables,
                        std::span<const FormulaConstant> constants) {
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
    } catch (const mu::ParserError& error) {
        return Result::failure(reasonOf(error, parser));
    }
    if (parser.GetNumResults() != 1)
        return Result::failure(std::to_string(parser.GetNumResults()) +
                               " values between commas: the formula must give one");
    const mu::varmap_type& used = parser.GetUsedVar();
    for (const std::string_view variable : variables)
        compiled->read.push_back(used.count(std::string(variable)) > 0);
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
    takeOperandFault();
    try {
        compiled_->parser.Eval(out, static_cast<int>(count));
    } catch (const mu::ParserError& error) {
        return Result::failure(reasonOf(error, compiled_->parser));
    }
    compiled_->operandFault = takeOperandFault();
    return Result::success();
}

std::string Formula::operandFault() const {
    return compiled_->operandFault;
}

std::string notFinite(double value, std::size_t index) {
    // NaN is tested first because its comparison with 0 is false and would give "inf". The caller
    // passes only values that are not finite; 3 would also read "inf".
    const char* const text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return "value " + std::string(text) + " at index " + std::to_string(index) + " is not finite";
}
