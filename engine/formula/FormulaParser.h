#pragma once

// The formula parser (muParser and our own functions) behind a table of plain functions, so that
// neither muParser's types nor its exceptions reach the engine.

#include <stddef.h>

struct FormulaParser;

enum FormulaStatus : int {
    formulaOk = 0,
    formulaFailed = 1,  // the parser's reason() says why
    formulaOutOfMemory = 2,
};

struct FormulaParserFunctions {
    // An empty parser, or null when there is no memory for one.
    FormulaParser* (*create)();
    void (*release)(FormulaParser* parser);
    // Compiles text over the variables, each with a buffer of chunkSize values, and the named
    // constants.
    int (*compile)(FormulaParser* parser, const char* text, const char* const* variables,
                   size_t variableCount, const char* const* constantNames,
                   const double* constantValues, size_t constantCount, size_t chunkSize);
    // Why the last compile or evaluate failed: one line, valid until the next call.
    const char* (*reason)(const FormulaParser* parser);
    int (*reads)(const FormulaParser* parser, size_t variable);
    double* (*buffer)(FormulaParser* parser, size_t variable);
    // The formula's value for slots 0 ... count - 1 of the buffers.
    int (*evaluate)(FormulaParser* parser, size_t count, double* out);
    // What the last evaluate's first refused operand was, where an operator of whole numbers
    // met one and gave NaN for it ("2.5 & 1: & takes whole numbers of 64 bits"); else empty.
    const char* (*operandFault)(const FormulaParser* parser);
};

const FormulaParserFunctions& formulaParser();
