#pragma once

#include <string>

#include "engine/Result.h"
#include "engine/Table.h"
#include "output/Render.h"
#include "output/assembler/AssemblerText.h"

// The window's text of table C's first `count` values, as the tests and benchmarks ask for it.
inline Result makefile(const DoubleTable& tableC, double count, NumberForm form,
                       const std::string& directive, std::string& outText) {
    return makefile(valuesOfC(tableC, count), form, directive, outText);
}
