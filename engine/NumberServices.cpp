#include "engine/NumberServices.h"

#include <locale.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// Decides overflow or underflow for texts std::from_chars reports out of range; the C locale
// keeps "." the decimal point whatever the user's locale is.
double outOfRangeValue(std::string_view number) {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    const std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

}  // namespace

bool isNumeric(std::string_view text) {
    text = trimBlanks(text);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t wholeStart = at;
    at = skipDigits(text, at);
    bool digits = at > wholeStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = skipDigits(text, at);
        // Digits on either side of the point are enough: "5." and ".5" pass, "." alone does not.
        digits = digits || at > fractionStart;
    }
    if (!digits)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponentStart = at;
        at = skipDigits(text, at);
        if (at == exponentStart)
            return false;
    }
    return at == text.size();
}

double numericValue(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    // std::from_chars refuses a leading "+", so the sign is taken off here and put back at the
    // end; "-1e999" thus becomes infinity first, then minus infinity.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars leaves value untouched on this error and does not tell too large from too
    // small, so the text is read again.
    if (error == std::errc::result_out_of_range) {
        value = outOfRangeValue(text);
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

char* writeGeneralText(char* buffer, double value, int precision) {
    char* const end = std::to_chars(buffer, buffer + generalTextRoom, value,
                                    std::chars_format::general, precision)
                          .ptr;
    // std::to_chars writes "e"; C's %G writes "E".
    std::replace(buffer, end, 'e', 'E');
    // No terminating null is written; the text's length is known only from this pointer.
    return end;
}

std::string generalText(double value, int precision) {
    char buffer[generalTextRoom];
    std::string text(buffer, writeGeneralText(buffer, value, precision));
    // A small negative value keeps its exponent, as in "-1E-09", so only negative zero itself
    // gives this text.
    if (text == "-0")
        return "0";
    return text;
}

std::string plainNumberText(float value) {
    // Seven digits hide the tail a single gains as a double: 0.1f, about 0.10000000149, reads
    // "0.1".
    return generalText(value, 7);
}

std::string plainNumberText(double value) {
    return generalText(value, 17);
}
