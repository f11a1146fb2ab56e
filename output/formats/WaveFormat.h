#pragma once

// Table C as a mono wave file: a single-cycle waveform for samplers, and with the clm chunk a
// wavetable frame for wavetable synths; PCM samples of whole numbers, or C's values as floats.

#include <cstddef>

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkWave(const OutputOptions& options);
Result writeWavePieces(const FormatInput& input, PieceSink& sink);

// The bytes of one sample: the size's, three for 24 bits of a long, four for a float.
std::size_t waveSampleBytes(const OutputOptions& options);

inline constexpr Format waveFormat{
    .name = "wav",
    .summary = "a mono wave: 8-bit unsigned, 16, 24 or 32-bit signed, or 32-bit float",
    .binary = true,
    .takes = {OutputOption::Rate, OutputOption::Wavetable, OutputOption::Overflow},
    .check = &checkWave,
    .writePieces = &writeWavePieces};
