#include "output/formats/NpyFormat.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/NumberServices.h"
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

// Each value's bits as the floating-point type, little endian.
template <typename Floating, typename Bits>
void appendFloatingBytes(std::span<const double> values, std::string& bytes) {
    appendInRoom(bytes, values.size() * sizeof(Floating), [&](char* at) {
        for (const double value : values) {
            const auto bits = std::bit_cast<Bits>(static_cast<Floating>(value));
            for (std::size_t k = 0; k < sizeof bits; ++k)
                *at++ = static_cast<char>((bits >> (8 * k)) & 0xFF);
        }
        return at;
    });
}

// A finite value beyond the singles becomes no infinity unasked: the index of the first, or the
// count.
std::size_t firstBeyondSingles(std::span<const double> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::isfinite(values[i]) && std::isinf(static_cast<float>(values[i])))
            return i;
    }
    return values.size();
}

}  // namespace

Result checkNpy(const OutputOptions& options) {
    // Without a size the file holds C's values as floats, which no rounding form shapes.
    if (!options.size && options.form && options.form != NumberForm::FloatingPoint)
        return Result::failure(
            "--format npy without --size holds C's doubles, or singles with "
            "--form float: give --form float or double, or none");
    return Result::success();
}

Result writeNpyPieces(const FormatInput& input, PieceSink& sink) {
    if (Result r = checkNpy(input.options); !r.ok)
        return r;
    const bool singles = !input.numbers && input.options.form && !input.options.doublePrecision;
    const std::string type = input.numbers ? wholeType(*input.numbers) : singles ? "<f4" : "<f8";
    const std::size_t count = input.values.size();
    if (const std::size_t beyond = singles ? firstBeyondSingles(input.values) : count;
        beyond < count)
        return Result::failure("value " + plainNumberText(input.values[beyond]) + " at index " +
                               std::to_string(beyond) + " is beyond the largest single");
    // Frames make rows: a wavetable of frames of W values is an array of shape (frames, W).
    const std::string shape = input.options.frameSize
                                  ? std::to_string(count / *input.options.frameSize) + ", " +
                                        std::to_string(*input.options.frameSize)
                                  : std::to_string(count) + ",";
    std::string header =
        "{'descr': '" + type + "', 'fortran_order': False, 'shape': (" + shape + "), }";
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
                const std::span<const double> values = input.values.subspan(first, last - first);
                if (singles)
                    appendFloatingBytes<float, std::uint32_t>(values, bytes);
                else
                    appendFloatingBytes<double, std::uint64_t>(values, bytes);
            },
            sink);
    return Result::success();
}
