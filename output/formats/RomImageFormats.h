#pragma once

// Table C's raw bytes as the images that ROM and flash programmers load: Intel HEX and Motorola
// S-records, from a load address.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkIntelHex(const OutputOptions& options);
Result writeIntelHexPieces(const FormatInput& input, PieceSink& sink);
Result checkSRecord(const OutputOptions& options);
Result writeSRecordPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format intelHexFormat{
    "ihex",
    "an Intel HEX image from --base",
    SizeNeed::Required,
    false,
    {OutputOption::Preset, OutputOption::ByteOrder, OutputOption::Base, OutputOption::Entry,
     OutputOption::RecordBytes},
    &checkIntelHex,
    nullptr,
    &writeIntelHexPieces};
inline constexpr Format sRecordFormat{
    "srec",
    "a Motorola S-record image from --base",
    SizeNeed::Required,
    false,
    {OutputOption::Preset, OutputOption::Header, OutputOption::ByteOrder, OutputOption::Base,
     OutputOption::Entry, OutputOption::RecordBytes},
    &checkSRecord,
    nullptr,
    &writeSRecordPieces};
