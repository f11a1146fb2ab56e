#pragma once

#include <string>

#include "output/SizedTable.h"

enum class ByteOrder { Big, Little };

// The raw bytes of the table, each value in its size and the given byte order.
std::string sizedBytes(const SizedTable& table, ByteOrder order);
