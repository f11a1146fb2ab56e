#include "cli/ShellWords.h"

#include <utility>

Result readShellWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::exchange(word, ""));
            inWord = false;
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos)
                return Result::failure("a quote ' that is never closed");
            word += line.substr(i + 1, close - i - 1);
            inWord = true;
            i = close;
        } else if (c == '\\') {
            if (i + 1 == line.size())
                return Result::failure("a \\ at the end of the line");
            word += line[++i];
            inWord = true;
        } else if (c == '"' || c == '$' || c == '`') {
            return Result::failure(std::string("a ") + c + " outside single quotes");
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return Result::success();
}
