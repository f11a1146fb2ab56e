#pragma once

#include <string>

// What --help shows before the options.
std::string helpDescription();

// What --help shows after the options: the steps, the text, sized output, the presets, the exit
// statuses and examples.
std::string helpFooter();
