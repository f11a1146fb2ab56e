#include "output/formats/BinaryFormat.h"

#include "output/assembler/AssemblerPresets.h"
#include "output/numbers/SizedBytes.h"

Result checkBinary(const OutputOptions& options) {
    if (!options.byteOrder && !findPreset(options.preset))
        return Result::failure(
            "--binary: give the byte order with --endian big or little, or a --preset");
    return Result::success();
}

namespace {

ByteOrder byteOrderOf(const OutputOptions& options) {
    return options.byteOrder ? *options.byteOrder : findPreset(options.preset)->byteOrder;
}

}  // namespace

Result writeBinaryPieces(const FormatInput& input, PieceSink& sink) {
    writeSizedBytePieces(*input.numbers, byteOrderOf(input.options), sink);
    return Result::success();
}
