#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A user's text may reach the output and every message, where a control character would end a
// line or be obeyed by the terminal: the output refuses them, a message shows them escaped.

// The first character of the text that no output holds: a control character (a byte below 0x20
// or 0x7F, the tab excepted, since a tab is a blank to every assembler, or a C1 control, U+0080
// ... U+009F, as UTF-8 or as a raw byte), or any other byte that is not part of well-formed
// UTF-8. Its bytes, one or two.
std::optional<std::string_view> refusedCharacter(std::string_view text);

// Longer texts are cut where a message quotes them.
inline constexpr std::size_t shownLength = 60;

// The text as a message quotes it: every control character, the tab included, every C1 control
// (U+0080 ... U+009F) and every byte outside well-formed UTF-8 written as C writes it in a string
// ("\n", "\t", "\x1b", "\xc2\x9b", "\x9b"; backslashes stay as they are), and past length
// characters cut, with how many were left out: "sine:0,359,...... (130010 more characters)". A
// character is a well-formed UTF-8 sequence, or else a byte.
std::string shownText(std::string_view text, std::size_t length = shownLength);

// A file name is cut later than other texts: paths of a few folders are common.
inline constexpr std::size_t shownPathLength = 160;

// Longer messages are cut, so that even a text no message quotes through shownText stays
// readable.
inline constexpr std::size_t messageLength = 240;

// The message as one line for standard error: escaped and cut at messageLength.
std::string messageLine(std::string_view message);
