#include "output/SizedBytes.h"

#include "engine/Parallel.h"

std::string sizedBytes(const SizedTable& table, ByteOrder order) {
    const std::size_t width = wholeSizeBytes(table.size);
    std::string bytes(table.bits.size() * width, '\0');
    const std::size_t n = table.bits.size();
    forEachRange(n, rangeCount(n, minimumPerThread), 1,
                 [&](std::size_t, std::size_t first, std::size_t last) {
                     char* at = bytes.data() + first * width;
                     for (std::size_t i = first; i < last; ++i) {
                         const std::uint32_t bits = table.bits[i];
                         for (std::size_t k = 0; k < width; ++k) {
                             const std::size_t shift =
                                 8 * (order == ByteOrder::Big ? width - 1 - k : k);
                             *at++ = static_cast<char>((bits >> shift) & 0xFF);
                         }
                     }
                 });
    return bytes;
}
