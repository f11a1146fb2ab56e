#pragma once

#include <cstddef>
#include <span>
#include <string>

// The number forms of the exported text, in the order of the Option1 buttons.
enum class NumberForm { Rounded, Integer, FloatingPoint, ShortFloat };

// The caption of a form's option button, for messages.
const char* numberFormCaption(NumberForm form);

// The message of a value the form cannot hold.
std::string formRefusal(NumberForm form);

// Whether the form can hold every one of the values: a 32-bit whole number once rounded, a
// finite double, a finite single once rounded, a 64-bit fixed-point number with four decimals.
bool fitsForm(std::span<const double> values, NumberForm form);

// The longest text a form writes for one number, sign position included.
std::size_t widestNumberText(NumberForm form);

// Room enough for the longest number text of any form.
inline constexpr std::size_t numberTextRoom = 22;

// Writes values that fit the form, each with its sign position (" " or "-"), with ", " between
// them, at `at`, which has room for widestNumberText(form) + 2 characters a value; returns the end.
char* writeNumbers(char* at, std::span<const double> values, NumberForm form);
