#pragma once

// Table C's raw bytes as the images that ROM and flash programmers load: Intel HEX and Motorola
// S-records, from a load address.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// The images, each one row of the table of formats.
enum class Image { IntelHex, SRecord };

template <Image image>
Result checkImage(const OutputOptions& options);
template <Image image>
Result writeImagePieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format intelHexFormat{
    .name = "ihex",
    .summary = "an Intel HEX image from --base",
    .size = SizeNeed::Required,
    .takes = {OutputOption::Preset, OutputOption::ByteOrder, OutputOption::Base,
              OutputOption::Entry, OutputOption::RecordBytes},
    .check = &checkImage<Image::IntelHex>,
    .writePieces = &writeImagePieces<Image::IntelHex>};
inline constexpr Format sRecordFormat{
    .name = "srec",
    .summary = "a Motorola S-record image from --base",
    .size = SizeNeed::Required,
    .takes = {OutputOption::Preset, OutputOption::Header, OutputOption::ByteOrder,
              OutputOption::Base, OutputOption::Entry, OutputOption::RecordBytes},
    .check = &checkImage<Image::SRecord>,
    .writePieces = &writeImagePieces<Image::SRecord>};
