#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/PieceSink.h"
#include "output/numbers/WholeNumbers.h"

enum class ByteOrder { Big, Little };

// Appends bytes [first, last) of the numbers laid one after another, each in its size and the
// byte order with the bits of `flip` flipped: the numbers within the range whole, and the part
// within it of a number the range cuts.
void appendSizedBytes(const SizedNumbers& numbers, ByteOrder order, std::size_t first,
                      std::size_t last, std::string& out, std::uint32_t flip = 0);

// The bytes of all the numbers as appendSizedBytes lays them, after `before` and ahead of
// `after`, made in pieces on every core and handed to the sink in order as they are made.
void writeSizedBytePieces(const SizedNumbers& numbers, ByteOrder order, PieceSink& sink,
                          std::string_view before = {}, std::string_view after = {},
                          std::uint32_t flip = 0);
