#pragma once

#include <functional>
#include <string>

#include "engine/Result.h"
#include "engine/Table.h"

// Rebuilds a text from table C and its count; the output layer binds the number form and the
// directive. Fails with its message, or throws std::bad_alloc, leaving the text as it was.
using TextMaker = std::function<Result(const DoubleTable& tableC, float count, std::string& text)>;
