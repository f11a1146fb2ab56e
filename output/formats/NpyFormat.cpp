#include "output/formats/NpyFormat.h"

#include <bit>
#include <cstdint>

#include "engine/Parallel.h"
#include "output/ItemPieces.h"
#include "output/numbers/SizedBytes.h"

namespace {

// NumPy aligns the data to 64 bytes after the magic, the version, the header's length and the
// header.
constexpr std::size_t alignment = 64;
constexpr std::size_t preambleBytes = 10;

std::string wholeType(const SizedNumbers& numbers) {
    const bool isSigned = numbers.signedness == Signedness::Signed;
    const std::size_t width = wholeSizeBytes(numbers.options.size);
    return (width == 1 ? "|" : "<") + std::string(isSigned ? "i" : "u") + std::to_string(width);
}

// Each double's bits, little endian.
void appendDoubleBytes(std::span<const double> values, std::string& bytes) {
    appendInRoom(bytes, values.size() * sizeof(double), [&](char* at) {
        for (const double value : values) {
            const auto bits = std::bit_cast<std::uint64_t>(value);
            for (std::size_t k = 0; k < sizeof bits; ++k)
                *at++ = static_cast<char>((bits >> (8 * k)) & 0xFF);
        }
        return at;
    });
}

}  // namespace

Result checkNpy(const OutputOptions& options) {
    // Without a size the file holds C's doubles themselves, which no rounding form shapes.
    const bool doubles = options.form == NumberForm::FloatingPoint && options.doublePrecision;
    if (!options.size && !doubles)
        return Result::failure(
            "--format npy holds C's doubles, or whole numbers of a --size: use --form double");
    return Result::success();
}

Result writeNpyPieces(const FormatInput& input, PieceSink& sink) {
    if (Result r = checkNpy(input.options); !r.ok)
        return r;
    const std::string type = input.numbers ? wholeType(*input.numbers) : "<f8";
    const std::size_t count = input.values.size();
    std::string header = "{'descr': '" + type + "', 'fortran_order': False, 'shape': (" +
                         std::to_string(count) + ",), }";
    const std::size_t unpadded = preambleBytes + header.size() + 1;
    header.append((alignment - unpadded % alignment) % alignment, ' ');
    header += '\n';

    std::string before = "\x93NUMPY";
    before += '\x01';
    before += '\x00';
    before += static_cast<char>(header.size() & 0xFF);
    before += static_cast<char>(header.size() >> 8);
    before += header;
    if (input.numbers)
        writeSizedBytePieces(*input.numbers, ByteOrder::Little, sink, before);
    else
        writeItemPieces(
            count, minimumPerThread, before, {},
            [&](std::size_t first, std::size_t last, std::string& bytes) {
                appendDoubleBytes(input.values.subspan(first, last - first), bytes);
            },
            sink);
    return Result::success();
}
