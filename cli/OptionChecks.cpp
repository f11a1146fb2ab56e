#include "cli/OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

CLI::Validator oneOf(std::string option, std::function<bool(const std::string&)> accepts,
                     std::string use, std::string words) {
    return CLI::Validator(
        [option, accepts, use](std::string& text) {
            if (!accepts(text))
                throw Refused(option + " " + shownText(text) + ": " + use);
            return std::string();
        },
        "", std::move(words));
}

// A control character would end the line the text goes into, or be obeyed by whatever shows it;
// a byte outside UTF-8 is read as one by some terminals.
std::string refusedCharacterMessage(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    const bool control = character.size() == 2 || first <= 0x9F;
    return std::string(control ? "holds a control character ("
                               : "holds a byte that is not UTF-8 (") +
           shownText(character) + "), which no line of the output may hold";
}

// A text that goes into the output as it is: tabs and every printable character, nothing else.
CLI::Validator plainText(std::string option) {
    return CLI::Validator(
        [option](std::string& text) {
            if (const std::optional<std::string_view> c = refusedCharacter(text))
                throw Refused(option + ": " + refusedCharacterMessage(*c));
            return std::string();
        },
        "");
}

// The header line starts with the comment, so a comment of blanks alone leaves it a statement.
CLI::Validator commentText() {
    return CLI::Validator(
        [](std::string& text) {
            if (text.find_first_not_of(" \t") == std::string::npos) {
                throw Refused(
                    "--comment: empty or blank, but the --header line needs what starts a "
                    "comment, such as ;");
            }
            return std::string();
        },
        "");
}

bool readAddress(const std::string& text, std::uint64_t& address) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    const char* const allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return false;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), address, hex ? 16 : 10);
    return error == std::errc{} && end == digits.data() + digits.size() && address <= UINT32_MAX;
}

std::string addressText(std::uint64_t address) {
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, address, 16).ptr;
    std::string text(digits, static_cast<std::size_t>(end - digits));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return "0x" + text;
}
