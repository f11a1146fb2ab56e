#include "fuzz/command/dictionary/CommandDictionary.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Fields that every generator takes: a sweep of a whole turn in 256 steps from 0 to 63.
constexpr std::string_view stepFields = "0,360,256,0,63";

// An entry in libFuzzer's quoting: printable characters but quote and backslash as they are,
// any other byte as \xNN.
std::string entry(std::string_view argument) {
    std::string line = "\"\\x00";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            line += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        }
    }
    return line + "\"\n";
}

const OptionWords* optionNamed(std::span<const OptionWords> options, std::string_view name) {
    for (const OptionWords& option : options) {
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
            return &option;
    }
    return nullptr;
}

// Whole steps of --a: each prefix with the fields; a prefix that --c takes as well begins a
// formula, which follows the fields after a colon.
std::vector<std::string> wholeSteps(std::span<const OptionWords> options) {
    const OptionWords* side = optionNamed(options, "--a");
    const OptionWords* combine = optionNamed(options, "--c");
    std::vector<std::string> steps;
    if (side == nullptr)
        return steps;
    for (const std::string& prefix : side->words) {
        if (!prefix.ends_with(':'))
            continue;
        const bool formula =
            combine != nullptr &&
            std::find(combine->words.begin(), combine->words.end(), prefix) != combine->words.end();
        steps.push_back(prefix + std::string(stepFields) + (formula ? ":" : ""));
    }
    return steps;
}

}  // namespace

std::string commandDictionary(std::span<const OptionWords> options) {
    std::vector<std::string> arguments;
    const auto add = [&arguments](const std::string& argument) {
        if (std::find(arguments.begin(), arguments.end(), argument) == arguments.end())
            arguments.push_back(argument);
    };
    for (const OptionWords& option : options) {
        for (const std::string& name : option.names)
            add(name);
    }
    for (const OptionWords& option : options) {
        for (const std::string& word : option.words)
            add(word);
    }
    for (const std::string& step : wholeSteps(options))
        add(step);

    std::string dictionary =
        "# The arguments of tarvenna-table, made from its own options when it was built.\n";
    for (const std::string& argument : arguments)
        dictionary += entry(argument);
    return dictionary;
}
