#include "output/numbers/SizedBytes.h"

#include <algorithm>

#include "engine/Parallel.h"
#include "output/ItemPieces.h"

namespace {

// Writes the bytes of numbers [first, last) from `at`.
template <typename BitsOf>
char* writeBytes(char* at, std::size_t first, std::size_t last, std::size_t width, ByteOrder order,
                 const BitsOf& bitsOf) {
    for (std::size_t i = first; i < last; ++i) {
        const std::uint32_t bits = bitsOf(i);
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t shift = 8 * (order == ByteOrder::Big ? width - 1 - k : k);
            *at++ = static_cast<char>((bits >> shift) & 0xFF);
        }
    }
    return at;
}

}  // namespace

void appendSizedBytes(const SizedNumbers& numbers, ByteOrder order, std::size_t first,
                      std::size_t last, std::string& out, std::uint32_t flip) {
    const std::size_t width = wholeSizeBytes(numbers.options.size);
    const auto bitsOf = [&](std::size_t i) { return numbers.bits(i) ^ flip; };
    appendInRoom(out, last - first, [&](char* at) {
        std::size_t byte = first;
        while (byte < last) {
            const std::size_t i = byte / width;
            const std::size_t into = byte % width;
            if (into == 0 && byte + width <= last) {
                const std::size_t whole = (last - byte) / width;
                at = writeBytes(at, i, i + whole, width, order, bitsOf);
                byte += whole * width;
                continue;
            }
            char one[sizeof(std::uint32_t)];
            writeBytes(one, i, i + 1, width, order, bitsOf);
            const std::size_t part = std::min(width - into, last - byte);
            at = std::copy_n(one + into, part, at);
            byte += part;
        }
        return at;
    });
}

void writeSizedBytePieces(const SizedNumbers& numbers, ByteOrder order, PieceSink& sink,
                          std::string_view before, std::string_view after, std::uint32_t flip) {
    const std::size_t width = wholeSizeBytes(numbers.options.size);
    writeItemPieces(
        numbers.size(), minimumPerThread, before, after,
        [&](std::size_t first, std::size_t last, std::string& bytes) {
            appendSizedBytes(numbers, order, first * width, last * width, bytes, flip);
        },
        sink);
}
