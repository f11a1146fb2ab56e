#include "engine/Formula.h"

#include <cmath>
#include <new>
#include <vector>

#include "engine/formula/FormulaParser.h"

struct Formula::Compiled {
    const FormulaParserFunctions* functions = nullptr;
    FormulaParser* parser = nullptr;

    explicit Compiled(const FormulaParserFunctions* parserFunctions)
        : functions(parserFunctions), parser(functions->create()) {
        if (parser == nullptr)
            throw std::bad_alloc();
    }
    ~Compiled() { functions->release(parser); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
};

Formula::Formula() = default;
Formula::~Formula() = default;

namespace {

// The parser's status as ours: its reason, or the exception running out of memory would have
// thrown here.
Result resultOf(int status, const FormulaParserFunctions& functions, const FormulaParser* parser) {
    if (status == formulaOutOfMemory)
        throw std::bad_alloc();
    if (status != formulaOk)
        return Result::failure(functions.reason(parser));
    return Result::success();
}

}  // namespace

Result Formula::compile(const std::string& text, std::span<const std::string_view> variables,
                        std::span<const FormulaConstant> constants) {
    const FormulaParserFunctions* const functions = &formulaParser();
    auto compiled = std::make_unique<Compiled>(functions);
    // The names as the parser takes them, each ending in a zero.
    std::vector<std::string> variableNames(variables.begin(), variables.end());
    std::vector<std::string> constantNames;
    std::vector<double> constantValues;
    for (const FormulaConstant& constant : constants) {
        constantNames.emplace_back(constant.name);
        constantValues.push_back(constant.value);
    }
    const auto pointers = [](const std::vector<std::string>& names) {
        std::vector<const char*> list;
        for (const std::string& name : names)
            list.push_back(name.c_str());
        return list;
    };
    const std::vector<const char*> variablePointers = pointers(variableNames);
    const std::vector<const char*> constantPointers = pointers(constantNames);
    const int status = functions->compile(compiled->parser, text.c_str(), variablePointers.data(),
                                          variablePointers.size(), constantPointers.data(),
                                          constantValues.data(), constantValues.size(), chunkSize);
    if (Result r = resultOf(status, *functions, compiled->parser); !r.ok)
        return r;
    compiled_ = std::move(compiled);
    return Result::success();
}

bool Formula::reads(std::size_t variable) const {
    return compiled_->functions->reads(compiled_->parser, variable) != 0;
}

std::span<double> Formula::buffer(std::size_t variable) {
    return {compiled_->functions->buffer(compiled_->parser, variable), chunkSize};
}

Result Formula::evaluate(std::size_t count, double* out) {
    const int status = compiled_->functions->evaluate(compiled_->parser, count, out);
    return resultOf(status, *compiled_->functions, compiled_->parser);
}

std::string Formula::operandFault() const {
    return compiled_->functions->operandFault(compiled_->parser);
}

std::string notFinite(double value, std::size_t index) {
    const char* const text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return "value " + std::string(text) + " at index " + std::to_string(index) + " is not finite";
}
