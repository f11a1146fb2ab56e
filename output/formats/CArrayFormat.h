#pragma once

// Table C as a declaration that compiles as it is: a C array, a C++ std::array or a Rust static,
// of whole numbers of a size or of floating-point values.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// An array takes its name, its indent, its header, hex numbers, how many values a line, and a
// split into byte tables.
inline constexpr OptionSet arrayOptions{OutputOption::Indent,  OutputOption::Label,
                                        OutputOption::Header,  OutputOption::Hex,
                                        OutputOption::PerLine, OutputOption::Split};

Result checkCArray(const OutputOptions& options);
Result writeCArrayPieces(const FormatInput& input, PieceSink& sink);
Result checkCppArray(const OutputOptions& options);
Result writeCppArrayPieces(const FormatInput& input, PieceSink& sink);
Result checkRustArray(const OutputOptions& options);
Result writeRustArrayPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format cArrayFormat{"c",
                                     "a C array of <stdint.h> types, float or double",
                                     SizeNeed::Either,
                                     false,
                                     arrayOptions,
                                     &checkCArray,
                                     nullptr,
                                     &writeCArrayPieces};
inline constexpr Format cppArrayFormat{"cpp",
                                       "a C++17 inline constexpr std::array of the same",
                                       SizeNeed::Either,
                                       false,
                                       arrayOptions,
                                       &checkCppArray,
                                       nullptr,
                                       &writeCppArrayPieces};
inline constexpr Format rustArrayFormat{"rust",           "a Rust pub static array of the same",
                                        SizeNeed::Either, false,
                                        arrayOptions,     &checkRustArray,
                                        nullptr,          &writeRustArrayPieces};
