#pragma once

#include "engine/Result.h"
#include "engine/formula/FormulaParser.h"

// The formula parser's functions: linked into the program, or loaded on the first call from
// beside the program or from the installed private library folder. A parser that cannot be
// loaded is a failure with its reason; the next call gives the same.
Result findFormulaParser(const FormulaParserFunctions*& outFunctions);
