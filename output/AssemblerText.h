#pragma once

#include <span>
#include <string>

#include "engine/Result.h"
#include "engine/Table.h"
#include "output/NumberForm.h"

// Builds the assembler text of table C: lines of the directive and up to eight numbers.
// The directive is written as given, its trailing space included. On a value the form cannot
// hold it fails with its message and leaves outText as it was; so does running out of memory,
// with std::bad_alloc.
Result makefile(const DoubleTable& tableC, float count, NumberForm form,
                const std::string& directive, std::string& outText);

// The same text of C's values as valuesOfC gives them.
Result makefile(std::span<const double> values, NumberForm form, const std::string& directive,
                std::string& outText);
