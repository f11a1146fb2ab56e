#include "output/SizedBytes.h"

#include <algorithm>

#include "engine/Parallel.h"

namespace {

// Writes the bytes of numbers [first, last) from `at`.
template <typename BitsOf>
void writeBytes(char* at, std::size_t first, std::size_t last, std::size_t width, ByteOrder order,
                const BitsOf& bitsOf) {
    for (std::size_t i = first; i < last; ++i) {
        const std::uint32_t bits = bitsOf(i);
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t shift = 8 * (order == ByteOrder::Big ? width - 1 - k : k);
            *at++ = static_cast<char>((bits >> shift) & 0xFF);
        }
    }
}

}  // namespace

std::string sizedBytes(const SizedTable& table, ByteOrder order) {
    const std::size_t width = wholeSizeBytes(table.size);
    const std::size_t n = table.bits.size();
    std::string bytes(n * width, '\0');
    forEachRange(n, rangeCount(n, minimumPerThread), 1,
                 [&](std::size_t, std::size_t first, std::size_t last) {
                     writeBytes(bytes.data() + first * width, first, last, width, order,
                                [&](std::size_t i) { return table.bits[i]; });
                 });
    return bytes;
}

void writeSizedBytePieces(const SizedNumbers& numbers, ByteOrder order, PieceSink& sink) {
    if (!sink.start())
        return;
    const std::size_t width = wholeSizeBytes(numbers.options.size);
    const std::size_t n = numbers.size();
    const std::size_t pieces = (n + minimumPerThread - 1) / minimumPerThread;
    forEachPieceInOrder(
        pieces,
        [&](std::size_t piece, std::string& bytes) {
            const std::size_t first = piece * minimumPerThread;
            const std::size_t last = std::min(n, first + minimumPerThread);
            bytes.resize((last - first) * width);
            writeBytes(bytes.data(), first, last, width, order,
                       [&](std::size_t i) { return numbers.bits(i); });
        },
        [&](std::size_t, std::string& bytes) { return sink.take(bytes); });
}
