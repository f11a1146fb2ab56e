#pragma once

#include <string>
#include <string_view>

#include "output/assembler/AssemblerSyntax.h"

// Appends the lines before the data: the header as comment lines of the syntax, each line break
// in it starting another, then the label and the syntax's suffix. An empty text writes no line.
void appendHeaderLines(std::string& text, const AssemblerSyntax& syntax, std::string_view header,
                       std::string_view label);
