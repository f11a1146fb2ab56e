#include "output/formats/BinaryFormat.h"

#include "output/formats/ByteOrderChoice.h"
#include "output/numbers/SizedBytes.h"

Result checkBinary(const OutputOptions& options) {
    return checkByteOrder(options, "--binary");
}

Result writeBinaryPieces(const FormatInput& input, PieceSink& sink) {
    writeSizedBytePieces(*input.numbers, byteOrderOf(input.options), sink);
    return Result::success();
}
