#pragma once

#include <span>
#include <string_view>

#include "output/assembler/AssemblerSyntax.h"

// The syntax of each assembler family the output is checked against, by the preset's name.
std::span<const AssemblerSyntax> assemblerPresets();

// The preset of that name, or nullptr.
const AssemblerSyntax* findPreset(std::string_view name);
