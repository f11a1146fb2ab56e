/*
 * Makes text fit for a one-line message by walking it character by character, where a character is
 * a UTF-8 sequence or a single byte, escaping controls and cutting what is too long. It also finds
 * control characters in text that must not hold them.
 */
#include "cli/PlainText.h"

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool isContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// One character: a byte, or a UTF-8 lead byte with as many of the continuation bytes it
// announces as follow it.
std::size_t characterEnd(std::string_view text, std::size_t at) {
    // at must lie inside the text. The end is at least at + 1, so loops over broken UTF-8 still
    // move on: E2 announces three bytes, but E2 82 followed by "A" ends after two.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t end = at + 1;
    while (end < at + length && end < text.size() &&
           isContinuation(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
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

// The character as a message shows it, and how many columns that takes.
std::size_t appendShown(std::string& out, std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (!isC1Control(character) && !(character.size() == 1 && isControl(first))) {
        out += character;
        return 1;
    }
    const std::size_t before = out.size();
    for (const char c : character)
        appendEscaped(out, static_cast<unsigned char>(c));
    return out.size() - before;
}

}  // namespace

std::optional<char> controlCharacter(std::string_view text) {
    for (const char c : text) {
        if (c != '\t' && isControl(static_cast<unsigned char>(c)))
            return c;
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
