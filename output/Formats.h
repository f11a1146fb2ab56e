#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/Format.h"

// Every way out for table C, one row a format; a new format is one unit and one row here.
std::span<const Format> formats();

// The row of that name in the table, or nullptr.
const Format* findFormat(std::string_view name, std::span<const Format> table = formats());

// "text or bin", for the message of a name that is none of them.
std::string formatList(std::span<const Format> table = formats());
