#pragma once

// Table C as the files that fill an FPGA's block RAM or ROM: one word of the numbers' width per
// address, for Verilog's $readmemh and $readmemb, Intel's .mif, Xilinx's .coe and a VHDL package.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkMem(const OutputOptions& options);
Result writeMem(const FormatInput& input, std::string& out);
Result checkMemb(const OutputOptions& options);
Result writeMemb(const FormatInput& input, std::string& out);
Result checkMif(const OutputOptions& options);
Result writeMif(const FormatInput& input, std::string& out);
Result checkCoe(const OutputOptions& options);
Result writeCoe(const FormatInput& input, std::string& out);
Result checkVhdl(const OutputOptions& options);
Result writeVhdl(const FormatInput& input, std::string& out);

inline constexpr Format memFormat{
    "mem",  "hex words for Verilog's $readmemh", SizeNeed::Required, false, &checkMem, &writeMem,
    nullptr};
inline constexpr Format membFormat{"memb",
                                   "binary words for Verilog's $readmemb",
                                   SizeNeed::Required,
                                   false,
                                   &checkMemb,
                                   &writeMemb,
                                   nullptr};
inline constexpr Format mifFormat{"mif",
                                  "an Intel (Altera) Memory Initialization File",
                                  SizeNeed::Required,
                                  false,
                                  &checkMif,
                                  &writeMif,
                                  nullptr};
inline constexpr Format coeFormat{
    "coe", "a Xilinx coefficient file", SizeNeed::Required, false, &checkCoe, &writeCoe, nullptr};
inline constexpr Format vhdlFormat{"vhdl",
                                   "a VHDL-2008 package with a constant array",
                                   SizeNeed::Required,
                                   false,
                                   &checkVhdl,
                                   &writeVhdl,
                                   nullptr};
