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

inline constexpr Format cArrayFormat{.name = "c",
                                     .summary = "a C array of <stdint.h> types, float or double",
                                     .takes = sectionedArrayOptions,
                                     .check = &checkArray<Language::C>,
                                     .writePieces = &writeArrayPieces<Language::C>};
inline constexpr Format avrArrayFormat{
    .name = "avr",
    .summary = "the C array in an AVR's flash, by avr-libc's PROGMEM",
    .takes = sectionedArrayOptions,
    .check = &checkArray<Language::Avr>,
    .writePieces = &writeArrayPieces<Language::Avr>};
inline constexpr Format cppArrayFormat{
    .name = "cpp",
    .summary = "a C++17 inline constexpr std::array of C's types",
    .takes = sectionedArrayOptions,
    .check = &checkArray<Language::Cpp>,
    .writePieces = &writeArrayPieces<Language::Cpp>};
inline constexpr Format rustArrayFormat{.name = "rust",
                                        .summary = "a Rust pub static array of the same",
                                        .takes = arrayOptions,
                                        .check = &checkArray<Language::Rust>,
                                        .writePieces = &writeArrayPieces<Language::Rust>};
