#include "output/NpyFormat.h"

#include <bit>
#include <cstdint>

#include "output/SizedBytes.h"

namespace {

// NumPy aligns the data to 64 bytes after the magic, the version, the header's length and the
// header.
constexpr std::size_t alignment = 64;
// Six bytes of magic, two of version and two of header length.
constexpr std::size_t preambleBytes = 10;

std::string wholeType(const SizedTable& table) {
    const bool isSigned = table.signedness == Signedness::Signed;
    const std::size_t width = wholeSizeBytes(table.size);
    return (width == 1 ? "|" : "<") + std::string(isSigned ? "i" : "u") + std::to_string(width);
}

std::string doubleBytes(std::span<const double> values) {
    std::string bytes;
    bytes.reserve(values.size() * 8);
    for (const double value : values) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (std::size_t k = 0; k < 8; ++k)
            bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    return bytes;
}

}  // namespace

Result checkNpy(const OutputOptions& options) {
    if (options.hex || options.hexStyle || options.directive || options.indent || options.comment ||
        !options.label.empty() || !options.header.empty() || options.base || options.byteOrder ||
        options.wavetable || options.recordBytes || options.rate)
        return Result::failure(
            "--format npy takes no hex, directive, indent, comment, label, header, base, byte "
            "order, record bytes, rate or wavetable");
    // Without a size the file holds C's doubles themselves, which no rounding form shapes.
    const bool doubles = options.form == NumberForm::FloatingPoint && options.doublePrecision;
    // With a size, any number form passes here; without one, only double precision does.
    if (!options.size && !doubles)
        return Result::failure(
            "--format npy holds C's doubles, or whole numbers of a --size: use --form double");
    return Result::success();
}

Result writeNpy(const FormatInput& input, std::string& out) {
    if (Result r = checkNpy(input.options); !r.ok)
        return r;
    const std::string type = input.whole ? wholeType(*input.whole) : "<f8";
    const std::size_t count = input.whole ? input.whole->bits.size() : input.values.size();
    std::string header = "{'descr': '" + type + "', 'fortran_order': False, 'shape': (" +
                         std::to_string(count) + ",), }";
    const std::size_t unpadded = preambleBytes + header.size() + 1;
    header.append((alignment - unpadded % alignment) % alignment, ' ');
    header += '\n';

    std::string file = "\x93NUMPY";
    file += '\x01';
    file += '\x00';
    file += static_cast<char>(header.size() & 0xFF);
    file += static_cast<char>(header.size() >> 8);
    file += header;
    file += input.whole ? sizedBytes(*input.whole, ByteOrder::Little) : doubleBytes(input.values);
    out = std::move(file);
    return Result::success();
}
