#include "output/numbers/DecimalText.h"

#include "engine/NumberServices.h"

namespace decimalText {

namespace {

// Copies a text cut at `end`.
char* copyCut(char* at, char* end, const char* text, const char* stop) {
    const auto size =
        std::min(static_cast<std::size_t>(stop - text), static_cast<std::size_t>(end - at));
    std::memcpy(at, text, size);
    return at + size;
}

}  // namespace

char* wholeDigitsByToChars(char* at, char* end, std::uint64_t value) {
    constexpr std::size_t widest = decimalDigits(std::numeric_limits<std::uint64_t>::max());
    return writeBounded<widest>(
        at, end, [value](char* to) { return std::to_chars(to, to + widest, value).ptr; });
}

char* singleGeneral7ByToChars(char* at, char* end, float magnitude) {
    char text[generalTextRoom];
    return copyCut(at, end, text, writeGeneralText(text, magnitude, 7));
}

char* wholeGeneral15ByToChars(char* at, char* end, double magnitude) {
    char text[generalTextRoom];
    return copyCut(at, end, text, writeGeneralText(text, magnitude, 15));
}

// A double's whole part has at most 309 digits.
char* fixed4TrimmedByToChars(char* at, char* end, double magnitude) {
    char text[320];
    const char* stop =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, 4).ptr;
    while (stop[-1] == '0')
        --stop;
    if (stop[-1] == '.')
        --stop;
    return copyCut(at, end, text, stop);
}

}  // namespace decimalText
