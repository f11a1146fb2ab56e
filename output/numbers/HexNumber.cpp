#include "output/numbers/HexNumber.h"

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

}  // namespace

const char* hexStyleName(HexStyle style) {
    switch (style) {
        case HexStyle::Dollar:
            return "dollar";
        case HexStyle::ZeroX:
            return "0x";
        case HexStyle::H:
            return "h";
    }
    return "";
}

char* writeHex(char* at, std::uint32_t bits, WholeSize size, HexStyle style) {
    const std::size_t digits = 2 * wholeSizeBytes(size);
    const char first = hexDigits[(bits >> (4 * (digits - 1))) & 0xF];
    switch (style) {
        case HexStyle::Dollar:
            *at++ = '$';
            break;
        case HexStyle::ZeroX:
            *at++ = '0';
            *at++ = 'x';
            break;
        case HexStyle::H:
            if (first >= 'A')
                *at++ = '0';
            break;
    }
    for (std::size_t digit = digits; digit-- > 0;)
        *at++ = hexDigits[(bits >> (4 * digit)) & 0xF];
    if (style == HexStyle::H)
        *at++ = 'h';
    return at;
}
