#include "output/SizedBytes.h"

std::string sizedBytes(const SizedTable& table, ByteOrder order) {
    const std::size_t width = wholeSizeBytes(table.size);
    std::string bytes(table.bits.size() * width, '\0');
    char* at = bytes.data();
    for (const std::uint32_t bits : table.bits) {
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t shift = 8 * (order == ByteOrder::Big ? width - 1 - k : k);
            *at++ = static_cast<char>((bits >> shift) & 0xFF);
        }
    }
    return bytes;
}
