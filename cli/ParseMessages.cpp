#include "cli/ParseMessages.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "cli/PlainText.h"

namespace {

// A word of the command line that looks like an option: "-x", "--name" or "--name=value".
bool looksLikeOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-' && word.find_first_not_of('-') != std::string::npos;
}

// How many one-character edits, a swap of neighbours included, make one text the other.
std::size_t editDistance(std::string_view from, std::string_view to) {
    // The rows of the optimal string alignment table two before, one before and this one.
    std::vector<std::size_t> older(to.size() + 1);
    std::vector<std::size_t> previous(to.size() + 1);
    std::vector<std::size_t> current(to.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= from.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t change = from[i - 1] == to[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
                current[j] = std::min(current[j], older[j - 2] + 1);
        }
        std::swap(older, previous);
        std::swap(previous, current);
    }
    return previous[to.size()];
}

// The option a mistyped name most likely meant: within two edits, and fewer than its letters.
std::optional<std::string> nearestOption(const std::string& name,
                                         std::span<const Format> formatTable) {
    std::optional<std::string> nearest;
    std::size_t best = std::min<std::size_t>(3, name.size() - 1);
    for (const OptionWords& option : commandOptions(formatTable)) {
        for (const std::string& known : option.names) {
            const std::size_t distance = editDistance(name, known);
            if (distance < best) {
                best = distance;
                nearest = known;
            }
        }
    }
    return nearest;
}

std::string unknownOption(const std::string& word, std::span<const Format> formatTable) {
    const std::string name = word.substr(0, word.find('='));
    const std::optional<std::string> nearest = nearestOption(name, formatTable);
    return shownText(name) + ": unknown option; " +
           (nearest ? "did you mean " + *nearest + "?" : "see --help");
}

std::string unexpectedWords(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words)
        list += (list.empty() ? "" : " ") + shownText(word);
    return (words.size() == 1 ? "unexpected word: " : "unexpected words: ") + list;
}

// CLI11 says which option in its first words: "--a: 1 required TEXT missing", "--seed: At Most 1
// required but received 2", "to-a was given a disallowed flag override".
std::string mismatch(const std::string& text) {
    const std::size_t colon = text.find(": ");
    const std::string name = text.substr(0, colon);
    if (text.ends_with(" was given a disallowed flag override"))
        return "--" + text.substr(0, text.find(' ')) + " takes no value";
    if (colon != std::string::npos && text.find(" required but received ") != std::string::npos)
        return name + " is given more than once";
    const std::string required = ": 1 required ";
    if (colon != std::string::npos && text.compare(colon, required.size(), required) == 0 &&
        text.ends_with(" missing")) {
        const std::size_t start = colon + required.size();
        return name + " needs its value, " + text.substr(start, text.size() - 8 - start);
    }
    return text;
}

}  // namespace

std::string parseMessage(const CLI::ParseError& error, const std::vector<std::string>& extras,
                         std::span<const Format> formatTable) {
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const auto option = std::find_if(extras.begin(), extras.end(), looksLikeOption);
        return option != extras.end() ? unknownOption(*option, formatTable)
                                      : unexpectedWords(extras);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
        return mismatch(error.what());
    return error.what();
}
