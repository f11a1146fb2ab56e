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
    "ihex",
    "an Intel HEX image from --base",
    SizeNeed::Required,
    false,
    {OutputOption::Preset, OutputOption::ByteOrder, OutputOption::Base, OutputOption::Entry,
     OutputOption::RecordBytes},
    &checkImage<Image::IntelHex>,
    nullptr,
    &writeImagePieces<Image::IntelHex>};
inline constexpr Format sRecordFormat{
    "srec",
    "a Motorola S-record image from --base",
    SizeNeed::Required,
    false,
    {OutputOption::Preset, OutputOption::Header, OutputOption::ByteOrder, OutputOption::Base,
     OutputOption::Entry, OutputOption::RecordBytes},
    &checkImage<Image::SRecord>,
    nullptr,
    &writeImagePieces<Image::SRecord>};
