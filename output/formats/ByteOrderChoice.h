#pragma once

#include <string_view>

#include "engine/Result.h"
#include "output/OutputOptions.h"

// The byte order of the formats that take --endian: --endian's, else the preset's. A table of
// bytes reads the same in either order, so only wider numbers need one; `format` names the
// format in the refusal, as "--binary" or "--format ihex".
Result checkByteOrder(const OutputOptions& options, std::string_view format);

// The order checkByteOrder let through; a table of bytes without one is written as it is.
ByteOrder byteOrderOf(const OutputOptions& options);
