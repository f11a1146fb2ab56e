#pragma once

// Table C as a mono PCM wave file: a single-cycle waveform for samplers, and with the clm chunk a
// wavetable frame for wavetable synths.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkWave(const OutputOptions& options);
Result writeWavePieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format waveFormat{"wav",
                                   "a mono PCM wave: 8-bit unsigned, 16 or 32-bit signed",
                                   SizeNeed::Required,
                                   true,
                                   {OutputOption::Rate, OutputOption::Wavetable},
                                   &checkWave,
                                   nullptr,
                                   &writeWavePieces};
