#include "output/numbers/SizedBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/HotLoops.h"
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

// Whole numbers [first, last) of values that all round within their width: each rounded and
// stored as it is, the width, the order and the rounding fixed for the loop. A byte's or a word's
// number is exact in 32 bits, which vector registers convert to at once.
template <std::size_t width, ByteOrder order, typename Round>
char* writeFittingBytes(char* at, const double* values, std::size_t first, std::size_t last,
                        std::uint32_t flip, Round round) {
    using Whole = std::conditional_t<(width < 4), std::int32_t, std::int64_t>;
    return hotLoop([&]() HOT_LOOP_BODY {
        // Held here, so that the stores through `to`, which may alias anything, do not make the
        // loop read its bounds and values again at every number.
        char* to = at;
        const double* const from = values;
        const std::size_t end = last;
        const std::uint32_t flipped = flip;
        for (std::size_t i = first; i < end; ++i) {
            const auto bits =
                static_cast<std::uint32_t>(static_cast<Whole>(round(from[i]))) ^ flipped;
            for (std::size_t k = 0; k < width; ++k) {
                const std::size_t shift = 8 * (order == ByteOrder::Big ? width - 1 - k : k);
                to[k] = static_cast<char>((bits >> shift) & 0xFF);
            }
            to += width;
        }
        return to;
    });
}

template <std::size_t width, typename Round>
char* writeFittingBytes(char* at, const double* values, std::size_t first, std::size_t last,
                        ByteOrder order, std::uint32_t flip, Round round) {
    return order == ByteOrder::Big
               ? writeFittingBytes<width, ByteOrder::Big>(at, values, first, last, flip, round)
               : writeFittingBytes<width, ByteOrder::Little>(at, values, first, last, flip, round);
}

template <typename Round>
char* writeFittingBytes(char* at, const SizedNumbers& numbers, std::size_t first, std::size_t last,
                        ByteOrder order, std::uint32_t flip, Round round) {
    const double* const values = numbers.values.data();
    switch (numbers.options.size) {
        case WholeSize::Byte:
            return writeFittingBytes<1>(at, values, first, last, order, flip, round);
        case WholeSize::Word:
            return writeFittingBytes<2>(at, values, first, last, order, flip, round);
        case WholeSize::Long:
            return writeFittingBytes<4>(at, values, first, last, order, flip, round);
    }
    return at;
}

char* writeFittingBytes(char* at, const SizedNumbers& numbers, std::size_t first, std::size_t last,
                        ByteOrder order, std::uint32_t flip) {
    switch (numbers.options.rounding.value_or(Rounding::Even)) {
        case Rounding::Even:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::nearbyint(v); });
        case Rounding::Away:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::round(v); });
        case Rounding::HalfUp:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::floor(v + 0.5); });
        case Rounding::Floor:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::floor(v); });
        case Rounding::Ceil:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::ceil(v); });
        case Rounding::Trunc:
            return writeFittingBytes(at, numbers, first, last, order, flip,
                                     [](double v) { return std::trunc(v); });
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
                at = numbers.allInWidth ? writeFittingBytes(at, numbers, i, i + whole, order, flip)
                                        : writeBytes(at, i, i + whole, width, order, bitsOf);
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
