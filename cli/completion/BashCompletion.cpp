#include "cli/completion/BashCompletion.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// compgen -W splits its list and expands each word, so a word keeps to these; a colon may end a
// word that the value begins with.
bool plainWord(std::string_view word) {
    // Only one colon is taken off, so "sine:" passes while ":" and "a::" are refused.
    if (word.ends_with(':'))
        word.remove_suffix(1);
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_+-/.,=").find(c) != std::string_view::npos;
    });
}

std::string joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : std::string(between)) + word;
    return text;
}

// The words one a space, in lines of at most 100 columns: the first goes on from that column,
// the others start with the indent.
std::string wrapped(const std::vector<std::string>& words, std::size_t column,
                    std::string_view indent) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            // The 1 is the space before the word: at column 95 a word of 4 ends at 100 and stays,
            // one of 5 would end at 101 and starts a new line, leaving column at 8 + 5 = 13 for an
            // indent of 8.
            const bool full = column + 1 + word.size() > 100;
            text += full ? "\n" + std::string(indent) : " ";
            column = full ? indent.size() : column + 1;
        }
        text += word;
        column += word.size();
    }
    return text;
}

std::string wordsBranch(const OptionWords& option) {
    const std::vector<std::string>& words = option.words;
    std::string branch = "        " + joined(option.names, " | ") + ")\n";
    // A word that ends in a colon begins the value: once the colon is typed, the rest follows.
    const bool begins = std::any_of(words.begin(), words.end(),
                                    [](const std::string& word) { return word.ends_with(':'); });
    if (begins)
        branch += "            [[ $cur == *:* ]] && return\n";
    branch += "            COMPREPLY=($(compgen -W '" + joined(words, " ") + "' -- \"$cur\"))\n";
    if (begins)
        branch +=
            "            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && "
            "compopt -o nospace\n";
    return branch + "            return\n            ;;\n";
}

}  // namespace

Result bashCompletion(std::span<const OptionWords> options, std::string& script) {
    std::vector<std::string> names;
    std::vector<std::string> files;
    std::vector<std::string> texts;
    std::string branches;
    for (const OptionWords& option : options) {
        for (const std::string& word : option.words) {
            if (!plainWord(word))
                return Result::failure(option.names.back() + " " + word + ": not a plain word");
        }
        for (const std::string& name : option.names) {
            if (!plainWord(name))
                return Result::failure(name + ": not a plain option name");
            names.push_back(name);
            // An option that takes no value joins neither list, so the script goes on to offer the
            // options after it.
            if (option.valueName == "FILE")
                files.push_back(name);
            else if (!option.valueName.empty() && option.words.empty())
                texts.push_back(name);
        }
        if (!option.words.empty())
            branches += wordsBranch(option);
    }
    // An empty list would write a case pattern without a word, which bash rejects. Bash takes the
    // first pattern that matches, so an option with words of its own gets those even when its
    // value is a FILE.
    if (!files.empty())
        branches += "        " + joined(files, " | ") +
                    ")\n            _filedir\n            return\n            ;;\n";
    if (!texts.empty())
        branches += "        " + joined(texts, " | ") + ")\n            return\n            ;;\n";

    // In the script, -s splits --name=value so that the case on prev serves both spellings, and -n
    // : keeps a colon inside cur, which the test for *:* needs. The return on $split keeps option
    // names from being offered as the value after an equals sign.
    const std::string optionsStart = "    COMPREPLY=($(compgen -W '";
    script =
        "# bash completion for tarvenna-table: its options and the words each one takes, made\n"
        "# from the program's own options when it was built.\n"
        "\n"
        "_tarvenna_table() {\n"
        "    local cur prev words cword split\n"
        "    _init_completion -s -n : || return\n"
        "\n"
        "    case $prev in\n" +
        branches +
        "    esac\n"
        "\n"
        "    $split && return\n" +
        optionsStart + wrapped(names, optionsStart.size(), "        ") +
        "' -- \"$cur\"))\n"
        "} &&\n"
        "    complete -F _tarvenna_table tarvenna-table\n";
    return Result::success();
}
