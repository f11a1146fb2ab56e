#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/Choices.h"
#include "cli/PlainText.h"

// The checks of the options' values: each refuses a value with the program's own message, which
// ends the parse.

// Decimal digits only, so "0x10", "010" or "-1" are never read another way.
template <typename Number>
bool readDecimal(const std::string& text, Number& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

// A word check is named by its words, one a line, so that completion offers the words it takes.
template <typename Row, typename Word>
std::string wordLines(std::span<const Row> rows, Word Row::*word) {
    std::string lines;
    for (const Row& row : rows)
        lines += std::string(row.*word) + '\n';
    return lines;
}

// A word or number CLI11 cannot take, with our message: thrown by a check, it ends the parse.
class Refused : public CLI::ParseError {
public:
    explicit Refused(std::string message)
        : CLI::ParseError("Refused", std::move(message), CLI::ExitCodes::ValidationError) {}
};

// Turns a word of the choices into the value CLI11 then stores, or refuses it naming them all.
template <typename Value>
CLI::Validator wordOf(std::string option, std::span<const Choice<Value>> choices) {
    return CLI::Validator(
        [option, choices](std::string& word) {
            Value value{};
            if (!readChoice(choices, word, value))
                throw Refused(option + " " + shownText(word) + ": use " + choiceList(choices));
            word = std::to_string(static_cast<int>(value));
            return std::string();
        },
        "", wordLines(choices, &Choice<Value>::word));
}

// Decimal digits only, so "0x10", "010" or "-1" are never read another way. A transform: the
// number is written back without leading zeros, since CLI11 would read "010" as octal.
template <typename Number>
CLI::Validator decimalOf(std::string option, Number lowest, Number highest) {
    return CLI::Validator(
        [option, lowest, highest](std::string& text) {
            Number number{};
            if (!readDecimal(text, number) || number < lowest || number > highest) {
                throw Refused(option + " " + shownText(text) + ": not a whole number from " +
                              std::to_string(lowest) + " to " + std::to_string(highest));
            }
            text = std::to_string(number);
            return std::string();
        },
        "");
}

// Refuses a text that accepts does not take: "OPTION TEXT: use".
CLI::Validator oneOf(std::string option, std::function<bool(const std::string&)> accepts,
                     std::string use, std::string words = "");

// "holds a control character (\n), which no line of the output may hold".
std::string refusedCharacterMessage(std::string_view character);

// A text that goes into the output as it is: well-formed UTF-8 without control characters but
// the tab.
CLI::Validator plainText(std::string option);

// The header line starts with the comment, so a comment of blanks alone leaves it a statement.
CLI::Validator commentText();

// An address in decimal, or in hex after 0x, below 2^32.
bool readAddress(const std::string& text, std::uint64_t& address);

// The address as --header writes it: 0x and capital hex digits.
std::string addressText(std::uint64_t address);
