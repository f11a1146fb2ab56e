#include "cli/PlainText.h"

#include <algorithm>

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool isContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the well-formed UTF-8 character text starts with, or 0: no overlong form, no
// surrogate, nothing past U+10FFFF.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length)
        return 0;
    // The second byte's range is narrower after the leads that would allow what is not UTF-8.
    const unsigned char second = byte(1);
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < lowest || second > highest)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    return length;
}

// One character: a well-formed UTF-8 sequence, or else a byte of its own.
std::size_t characterEnd(std::string_view text, std::size_t at) {
    return at + std::max<std::size_t>(1, utf8Length(text.substr(at)));
}

// U+0080 ... U+009F in UTF-8, which some terminals obey as they obey ESC [.
bool isC1Control(std::string_view character) {
    // characterEnd has already made sure that a second byte is 0x80 or more, so only the upper
    // bound is tested: C2 9B is a control, C2 A0 is not.
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\a':
            out += "\\a";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\v':
            out += "\\v";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// A control character, or a byte outside UTF-8: a raw 0x9B is a C1 control to some terminals.
bool isRefused(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    return isC1Control(character) || (character.size() == 1 && (isControl(first) || first >= 0x80));
}

// The character as a message shows it, and how many columns that takes.
std::size_t appendShown(std::string& out, std::string_view character) {
    if (!isRefused(character)) {
        out += character;
        return 1;
    }
    const std::size_t before = out.size();
    for (const char c : character)
        appendEscaped(out, static_cast<unsigned char>(c));
    return out.size() - before;
}

}  // namespace

std::optional<std::string_view> refusedCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = characterEnd(text, at);
        const std::string_view character = text.substr(at, end - at);
        if (character != "\t" && isRefused(character))
            return character;
        at = end;
    }
    return std::nullopt;
}

std::string shownText(std::string_view text, std::size_t length) {
    std::string out;
    std::size_t columns = 0;
    std::size_t at = 0;
    for (; at < text.size();) {
        const std::size_t end = characterEnd(text, at);
        std::string shown;
        // An escape is kept whole or left out whole. With length 3, "ab", a line feed and "cd"
        // give 1, 2, then 4 columns, so the result is "ab... (3 more characters)": the rest is
        // counted in characters, not in escaped columns.
        columns += appendShown(shown, text.substr(at, end - at));
        if (columns > length)
            break;
        out += shown;
        at = end;
    }
    if (at == text.size())
        return out;
    std::size_t left = 0;
    for (; at < text.size(); at = characterEnd(text, at))
        ++left;
    return out + "... (" + std::to_string(left) + " more characters)";
}

std::string messageLine(std::string_view message) {
    // Backslashes are not escaped, so text that a message already quoted through shownText is not
    // escaped twice.
    return shownText(message, messageLength);
}
