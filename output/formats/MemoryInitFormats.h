#pragma once

// Table C as the files that fill an FPGA's block RAM or ROM: one word of the numbers' width per
// address, for Verilog's $readmemh and $readmemb, Intel's .mif, Xilinx's .coe and a VHDL package,
// in VHDL-2008 or VHDL-93.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkMem(const OutputOptions& options);
Result writeMemPieces(const FormatInput& input, PieceSink& sink);
Result checkMemb(const OutputOptions& options);
Result writeMembPieces(const FormatInput& input, PieceSink& sink);
Result writeMifPieces(const FormatInput& input, PieceSink& sink);
Result writeCoePieces(const FormatInput& input, PieceSink& sink);
Result checkVhdl(const OutputOptions& options);
Result writeVhdlPieces(const FormatInput& input, PieceSink& sink);
Result checkVhdl93(const OutputOptions& options);
Result writeVhdl93Pieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format memFormat{"mem",
                                  "hex words for Verilog's $readmemh",
                                  SizeNeed::Required,
                                  false,
                                  {OutputOption::Header, OutputOption::Base},
                                  &checkMem,
                                  nullptr,
                                  &writeMemPieces};
inline constexpr Format membFormat{"memb",
                                   "binary words for Verilog's $readmemb",
                                   SizeNeed::Required,
                                   false,
                                   {OutputOption::Header, OutputOption::Base},
                                   &checkMemb,
                                   nullptr,
                                   &writeMembPieces};
inline constexpr Format mifFormat{"mif",
                                  "an Intel (Altera) Memory Initialization File",
                                  SizeNeed::Required,
                                  false,
                                  {OutputOption::Header},
                                  nullptr,
                                  nullptr,
                                  &writeMifPieces};
inline constexpr Format coeFormat{"coe",
                                  "a Xilinx coefficient file",
                                  SizeNeed::Required,
                                  false,
                                  {OutputOption::Header},
                                  nullptr,
                                  nullptr,
                                  &writeCoePieces};
inline constexpr Format vhdlFormat{
    "vhdl",
    "a VHDL-2008 package with a constant array",
    SizeNeed::Required,
    false,
    {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    &checkVhdl,
    nullptr,
    &writeVhdlPieces};
inline constexpr Format vhdl93Format{
    "vhdl93",
    "a VHDL-93 package with a constant array",
    SizeNeed::Required,
    false,
    {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    &checkVhdl93,
    nullptr,
    &writeVhdl93Pieces};
