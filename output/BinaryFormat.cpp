#include "output/BinaryFormat.h"

#include "output/AssemblerPresets.h"
#include "output/SizedBytes.h"

Result checkBinary(const OutputOptions& options) {
    if (options.base || options.recordBytes || options.rate || options.wavetable)
        return Result::failure(
            "--binary takes no base, record bytes, rate or wavetable: see --format ihex, srec or "
            "wav");
    if (!options.byteOrder && !findPreset(options.preset))
        return Result::failure(
            "--binary: give the byte order with --endian big or little, or a --preset");
    return Result::success();
}

Result writeBinary(const FormatInput& input, std::string& out) {
    const OutputOptions& options = input.options;
    const AssemblerSyntax* preset = findPreset(options.preset);
    const ByteOrder order = options.byteOrder ? *options.byteOrder : preset->byteOrder;
    out = sizedBytes(*input.whole, order);
    return Result::success();
}
