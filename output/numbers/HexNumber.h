#pragma once

#include <cstddef>
#include <cstdint>

#include "output/numbers/WholeNumbers.h"

// The ways assemblers mark a hexadecimal number: $FF, 0xFF, 0FFh.
enum class HexStyle { Dollar, ZeroX, H };

// "dollar", "0x", "h": as --hex-style names it.
const char* hexStyleName(HexStyle style);

// Room for the longest hexadecimal number text, "0FFFFFFFFh".
inline constexpr std::size_t hexTextRoom = 10;

// Writes bits, a two's complement of the size, as hexadecimal in capitals, zero-padded to 2, 4
// or 8 digits; the h style leads with a 0 where a letter would start the number, else the
// assembler reads a name. Returns the end.
char* writeHex(char* at, std::uint32_t bits, WholeSize size, HexStyle style);
