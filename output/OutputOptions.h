#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/OutputOption.h"
#include "output/assembler/SizedText.h"
#include "output/numbers/ByteParts.h"
#include "output/numbers/HexNumber.h"
#include "output/numbers/NumberForm.h"
#include "output/numbers/SizedBytes.h"
#include "output/numbers/WholeNumbers.h"

inline constexpr std::size_t defaultRecordBytes = 16;
inline constexpr std::uint32_t defaultRate = 44100;

// What table C becomes, for every front end: the format and what shapes it. An option left
// empty takes its default: the window's for its number forms, the preset's or the format's
// otherwise; an empty option was not given, so a format that has no use for it can refuse it.
struct OutputOptions {
    std::string format = "text";  // the name of a row of the format table
    // When empty: rounded, or where a format holds binary floating point, its own default.
    std::optional<NumberForm> form;
    // The floating-point form in doubles rather than singles, where a format has both (C's
    // double, Rust's f64); the window's forms have no such button.
    bool doublePrecision = false;
    std::optional<SizeOptions> size;  // whole numbers of a size instead of a number form
    std::string preset;               // an assembler's syntax; empty for the window's
    std::optional<std::string> directive;
    std::optional<std::string> indent;
    std::optional<std::string> comment;  // what starts the header line
    std::string label;                   // names the data; none when empty
    std::string header;                  // the header comment's text; none when empty
    bool endLine = false;  // a line feed after the last line of text where it has none
    bool hex = false;
    std::optional<HexStyle> hexStyle;
    std::optional<std::size_t> perLine;
    std::optional<std::string> section;  // the linker section of a C or C++ array
    std::optional<ByteOrder> byteOrder;
    // Memory images, memory-init files and wave files.
    std::optional<std::uint64_t> base;
    std::optional<std::uint64_t> entry;  // where a loader starts the image's program
    std::optional<std::size_t> recordBytes;
    std::optional<std::uint32_t> rate;  // in Hz
    bool wavetable = false;
    // C as frames of a wavetable, this many values each, for the formats that follow them; every
    // format takes it, since the steps' formulas read the frames too.
    std::optional<std::size_t> frameSize;
    // With a size, each number's bytes as tables of their own, in this order; empty for one table.
    std::vector<BytePart> split;
    // Without a size, what becomes of a float wave's sample beyond -1 ... 1; a size has its own.
    std::optional<Overflow> overflow;
};

// The options that were given: those not empty, and the flags that are set.
OptionSet givenOptions(const OutputOptions& options);
