#include "output/formats/ByteOrderChoice.h"

#include <string>

#include "output/assembler/AssemblerPresets.h"

Result checkByteOrder(const OutputOptions& options, std::string_view format) {
    if (options.byteOrder || findPreset(options.preset) ||
        (options.size && options.size->size == WholeSize::Byte))
        return Result::success();
    return Result::failure(std::string(format) +
                           ": give the byte order with --endian big or little, or a --preset");
}

ByteOrder byteOrderOf(const OutputOptions& options) {
    if (options.byteOrder)
        return *options.byteOrder;
    if (const AssemblerSyntax* preset = findPreset(options.preset))
        return preset->byteOrder;
    return ByteOrder::Little;
}
