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

inline constexpr Format memFormat{
    "mem",   "hex words for Verilog's $readmemh",        SizeNeed::Required,
    false,   {OutputOption::Header, OutputOption::Base}, &checkMemoryInit<InitFile::Mem>,
    nullptr, &writeMemoryInitPieces<InitFile::Mem>};
inline constexpr Format membFormat{
    "memb",  "binary words for Verilog's $readmemb",     SizeNeed::Required,
    false,   {OutputOption::Header, OutputOption::Base}, &checkMemoryInit<InitFile::Memb>,
    nullptr, &writeMemoryInitPieces<InitFile::Memb>};
inline constexpr Format mifFormat{"mif",
                                  "an Intel (Altera) Memory Initialization File",
                                  SizeNeed::Required,
                                  false,
                                  {OutputOption::Header},
                                  nullptr,
                                  nullptr,
                                  &writeMemoryInitPieces<InitFile::Mif>};
inline constexpr Format coeFormat{"coe",
                                  "a Xilinx coefficient file",
                                  SizeNeed::Required,
                                  false,
                                  {OutputOption::Header},
                                  nullptr,
                                  nullptr,
                                  &writeMemoryInitPieces<InitFile::Coe>};
inline constexpr Format vhdlFormat{
    "vhdl",
    "a VHDL-2008 package with a constant array",
    SizeNeed::Required,
    false,
    {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    &checkMemoryInit<InitFile::Vhdl>,
    nullptr,
    &writeMemoryInitPieces<InitFile::Vhdl>};
inline constexpr Format vhdl93Format{
    "vhdl93",
    "a VHDL-93 package with a constant array",
    SizeNeed::Required,
    false,
    {OutputOption::Label, OutputOption::Header, OutputOption::PerLine},
    &checkMemoryInit<InitFile::Vhdl93>,
    nullptr,
    &writeMemoryInitPieces<InitFile::Vhdl93>};
