#pragma once

// Table C as the files that fill an FPGA's block RAM or ROM: one word of the numbers' width per
// address, for Verilog's $readmemh and $readmemb, Intel's .mif, Xilinx's .coe and a VHDL package,
// in VHDL-2008 or VHDL-93.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// The memory-init files, each one row of the table of formats.
enum class InitFile { Mem, Memb, Mif, Coe, Vhdl, Vhdl93 };

template <InitFile file>
Result checkMemoryInit(const OutputOptions& options);
template <InitFile file>
Result writeMemoryInitPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format memFormat{.name = "mem",
                                  .summary = "hex words for Verilog's $readmemh",
                                  .size = SizeNeed::Required,
                                  .takes = {OutputOption::Header, OutputOption::Base},
                                  .check = &checkMemoryInit<InitFile::Mem>,
                                  .writePieces = &writeMemoryInitPieces<InitFile::Mem>};
inline constexpr Format membFormat{.name = "memb",
                                   .summary = "binary words for Verilog's $readmemb",
                                   .size = SizeNeed::Required,
                                   .takes = {OutputOption::Header, OutputOption::Base},
                                   .check = &checkMemoryInit<InitFile::Memb>,
                                   .writePieces = &writeMemoryInitPieces<InitFile::Memb>};
inline constexpr Format mifFormat{.name = "mif",
                                  .summary = "an Intel (Altera) Memory Initialization File",
                                  .size = SizeNeed::Required,
                                  .takes = {OutputOption::Header},
                                  .writePieces = &writeMemoryInitPieces<InitFile::Mif>};
inline constexpr Format coeFormat{.name = "coe",
                                  .summary = "a Xilinx coefficient file",
                                  .size = SizeNeed::Required,
                                  .takes = {OutputOption::Header},
                                  .writePieces = &writeMemoryInitPieces<InitFile::Coe>};
inline constexpr Format vhdlFormat{
    .name = "vhdl",
    .summary = "a VHDL-2008 package with a constant array",
    .size = SizeNeed::Required,
    .takes = {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    .check = &checkMemoryInit<InitFile::Vhdl>,
    .writePieces = &writeMemoryInitPieces<InitFile::Vhdl>};
inline constexpr Format vhdl93Format{
    .name = "vhdl93",
    .summary = "a VHDL-93 package with a constant array",
    .size = SizeNeed::Required,
    .takes = {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    .check = &checkMemoryInit<InitFile::Vhdl93>,
    .writePieces = &writeMemoryInitPieces<InitFile::Vhdl93>};
