#pragma once

#include <string>
#include <string_view>
#include <vector>

// The options the arguments name. The parser is built with those alone, since building all of
// CLI11's options took most of a short run; a name that is only a value adds an option that is
// then not given, which changes nothing. --help and the completion build every option.
class NamedOptions {
public:
    NamedOptions() = default;
    NamedOptions(int argc, const char* const* argv);

    // Whether the arguments name the option, given by its names as CLI11 takes them: "-o,--output".
    bool names(std::string_view optionNames) const;

private:
    bool named(std::string_view name) const;

    bool every = true;
    std::vector<std::string_view> longNames;
    std::string shortNames;  // the letters of every argument of one dash: -o, -ofile, -ho
};
