#pragma once

// Table C as a declaration that compiles as it is: a C array, a C++ std::array or a Rust static,
// of whole numbers of a size or of floating-point values.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkCArray(const OutputOptions& options);
Result writeCArray(const FormatInput& input, std::string& out);
Result checkCppArray(const OutputOptions& options);
Result writeCppArray(const FormatInput& input, std::string& out);
Result checkRustArray(const OutputOptions& options);
Result writeRustArray(const FormatInput& input, std::string& out);

inline constexpr Format cArrayFormat{"c",
                                     "a C array of <stdint.h> types, float or double",
                                     SizeNeed::Either,
                                     false,
                                     &checkCArray,
                                     &writeCArray,
                                     nullptr};
inline constexpr Format cppArrayFormat{"cpp",
                                       "a C++17 inline constexpr std::array of the same",
                                       SizeNeed::Either,
                                       false,
                                       &checkCppArray,
                                       &writeCppArray,
                                       nullptr};
inline constexpr Format rustArrayFormat{"rust",           "a Rust pub static array of the same",
                                        SizeNeed::Either, false,
                                        &checkRustArray,  &writeRustArray,
                                        nullptr};
