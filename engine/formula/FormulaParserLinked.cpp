#include "engine/formula/FindFormulaParser.h"

Result findFormulaParser(const FormulaParserFunctions*& outFunctions) {
    outFunctions = tarvenna_formula_parser();
    return Result::success();
}
