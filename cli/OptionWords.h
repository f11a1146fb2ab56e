#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "output/Formats.h"

// The preset words that name a format: the arrays of each language, and C's in an AVR's flash.
inline constexpr std::array<std::string_view, 4> formatPresets{"c", "avr", "cpp", "rust"};

// The floating-point form in doubles, where a format has them.
inline constexpr std::string_view doubleForm = "double";

// "rounded, integer, float, short or double".
std::string formWordList();

// A preset word that picks a format of the table rather than an assembler's syntax.
bool isFormatPreset(const std::string& name, std::span<const Format> formatTable);

// Every preset word, in a message's list: "motorola, dasm, ... or rust".
std::string presetList(std::span<const Format> formatTable);

// Every preset word, one a line, for the completion.
std::string presetWords(std::span<const Format> formatTable);
