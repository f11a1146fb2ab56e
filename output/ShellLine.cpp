#include "output/ShellLine.h"

#include <string_view>

namespace {

// Characters that no POSIX shell reads specially, anywhere in a word.
bool plainInShell(std::string_view word) {
    constexpr std::string_view plain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-";
    return !word.empty() && word.find_first_not_of(plain) == std::string_view::npos;
}

// Inside single quotes nothing is special but the quote itself, which is closed, escaped and
// reopened: it's -> 'it'\''s'.
std::string shellWord(std::string_view word) {
    if (plainInShell(word))
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::string shellLine(std::span<const std::string> words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        line += shellWord(word);
    }
    return line;
}
