#pragma once

// Table C as a declaration that compiles as it is: a C array, the same in an AVR's flash, a C++
// std::array or a Rust static, of whole numbers of a size or of floating-point values.

#include <string_view>

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// An array takes its name, its indent, its header, hex numbers, how many values a line, and a
// split into byte tables.
inline constexpr OptionSet arrayOptions{OutputOption::Indent,  OutputOption::Label,
                                        OutputOption::Header,  OutputOption::Hex,
                                        OutputOption::PerLine, OutputOption::Split};
// C and C++ also take the linker section of the array.
inline constexpr OptionSet sectionedArrayOptions = [] {
    OptionSet options = arrayOptions;
    options.add(OutputOption::Section);
    return options;
}();

// A name the linker takes as a section without quotes: letters, digits, "." and "_".
bool isSectionName(std::string_view text);

// The languages of the arrays, each one row of the table of formats.
enum class Language { C, Avr, Cpp, Rust };

template <Language language>
Result checkArray(const OutputOptions& options);
template <Language language>
Result writeArrayPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format cArrayFormat{"c",
                                     "a C array of <stdint.h> types, float or double",
                                     SizeNeed::Either,
                                     false,
                                     sectionedArrayOptions,
                                     &checkArray<Language::C>,
                                     nullptr,
                                     &writeArrayPieces<Language::C>};
inline constexpr Format avrArrayFormat{"avr",
                                       "the C array in an AVR's flash, by avr-libc's PROGMEM",
                                       SizeNeed::Either,
                                       false,
                                       sectionedArrayOptions,
                                       &checkArray<Language::Avr>,
                                       nullptr,
                                       &writeArrayPieces<Language::Avr>};
inline constexpr Format cppArrayFormat{"cpp",
                                       "a C++17 inline constexpr std::array of C's types",
                                       SizeNeed::Either,
                                       false,
                                       sectionedArrayOptions,
                                       &checkArray<Language::Cpp>,
                                       nullptr,
                                       &writeArrayPieces<Language::Cpp>};
inline constexpr Format rustArrayFormat{"rust",           "a Rust pub static array of the same",
                                        SizeNeed::Either, false,
                                        arrayOptions,     &checkArray<Language::Rust>,
                                        nullptr,          &writeArrayPieces<Language::Rust>};
