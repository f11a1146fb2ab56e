#pragma once

#include <string>

#include "output/PieceSink.h"
#include "output/SizedTable.h"

enum class ByteOrder { Big, Little };

// The raw bytes of the table, each value in its size and the given byte order.
std::string sizedBytes(const SizedTable& table, ByteOrder order);

// The same bytes of the numbers, made in pieces on every core and handed to the sink in order as
// they are made.
void writeSizedBytePieces(const SizedNumbers& numbers, ByteOrder order, PieceSink& sink);
