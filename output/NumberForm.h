#pragma once

#include <string>

// The number forms of the exported text, in the order of the Option1 buttons.
enum class NumberForm { Rounded, Integer, FloatingPoint, ShortFloat };

// The caption of a form's option button, for messages.
const char* numberFormCaption(NumberForm form);

// Appends the value in the form with its sign position (" " or "-"); false, appending nothing,
// when the form cannot hold the value.
bool appendNumber(std::string& text, double value, NumberForm form);
