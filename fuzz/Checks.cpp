/*
 * Holds the checks the fuzz session leans on: require ends the process at the first broken rule,
 * two functions compare a message with fixed lists of texts, and countNumbers walks an exported
 * text from start to end. The walk passes one position along, from the directive to numberEnd and
 * on to the separator, so each piece has to begin exactly where the last one stopped.
 */
#include "fuzz/Checks.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<std::string_view, 5> captions = {"Start Angle", "End Angle", "# of Values",
                                                      "Min Value", "Max Value"};

bool isOutOfRangeMessage(const std::string& message) {
    for (std::string_view caption : captions) {
        if (message == "The " + std::string(caption) + " is out of range")
            return true;
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// One number with its sign position: " 12", "-0.5", " 1.5E-05"; returns where it ends.
std::size_t numberEnd(std::string_view text, std::size_t at) {
    require(at < text.size() && (text[at] == ' ' || text[at] == '-'), "sign position");
    const bool negative = text[at] == '-';
    const std::size_t digits = at + 1;
    at = skipDigits(text, digits);
    require(at > digits, "digits of a number");
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = skipDigits(text, fraction);
        // At least one digit must follow the point and the last may not be 0, so "1." and "1.50"
        // both fail. The length test comes first, so the character looked at is a digit of the
        // fraction.
        require(at > fraction && text[at - 1] != '0', "fraction without trailing zeros");
    }
    if (at < text.size() && text[at] == 'E') {
        ++at;
        require(at < text.size() && (text[at] == '+' || text[at] == '-'), "exponent sign");
        const std::size_t exponent = at + 1;
        at = skipDigits(text, exponent);
        require(at > exponent, "exponent digits");
    }
    // Compares the number without its sign: "-0" leaves "0" and fails, "-0.5" leaves "0.5" and
    // passes.
    require(!negative || text.substr(digits, at - digits) != "0", "zero written as -0");
    return at;
}

}  // namespace

void require(bool holds, std::string_view what) {
    if (holds)
        return;
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// The message for too little memory is not in the list, so a generator click that reports it ends
// the run.
bool isGeneratorMessage(const std::string& message) {
    return message == "The # of Values is lower than 1" ||
           message == "The Min Value is greater than or equal to the Max Value" ||
           message == "The # of Values is greater than 16777216" ||
           message == "The range of values is too large" ||
           message == "The angle step is too large" ||
           message == "The # of Values is greater than the range of values" ||
           message == "The range of values is too large for True RND" ||
           isOutOfRangeMessage(message);
}

bool isCombinationMessage(const std::string& message) {
    return message == "The # of Values from A and B are not equal" ||
           message == "Bad combination. Values cross each other out" ||
           message == "Bad combination. Values are out of range";
}

std::size_t countNumbers(std::string_view text, std::string_view directive) {
    std::size_t numbers = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        require(text.substr(at, directive.size()) == directive, "directive at a line start");
        at += directive.size();
        for (int onLine = 1;; ++onLine) {
            at = numberEnd(text, at);
            ++numbers;
            // Looked at before the separators, so a text may stop after any number, and text[at]
            // below is in range. Eight numbers pass with or without a last line feed; a ninth
            // needs a new line with its own directive.
            if (at == text.size())
                return numbers;
            if (onLine == 8) {
                require(text[at] == '\n', "line feed after the eighth number");
                ++at;
                break;
            }
            require(text.substr(at, 2) == ", ", "comma between numbers");
            at += 2;
        }
    }
    return numbers;
}
