#pragma once

#include <span>
#include <string>

#include "output/Format.h"

// What --help shows before the options.
std::string helpDescription();

// What --help shows after the options: the steps, the text, sized output, the formats of the
// table, the presets, the exit statuses and examples.
std::string helpFooter(std::span<const Format> formatTable);
