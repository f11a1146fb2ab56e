#include "cli/NamedOptions.h"

#include <algorithm>

NamedOptions::NamedOptions(int argc, const char* const* argv) : every(false) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            longNames.push_back(argument.substr(0, argument.find('=')));
        else if (argument.starts_with('-'))
            shortNames += argument.substr(1);
    }
}

bool NamedOptions::names(std::string_view optionNames) const {
    if (every)
        return true;
    for (std::size_t start = 0; start < optionNames.size();) {
        const std::size_t end = std::min(optionNames.find(',', start), optionNames.size());
        if (named(optionNames.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

bool NamedOptions::named(std::string_view name) const {
    if (name.starts_with("--"))
        return std::find(longNames.begin(), longNames.end(), name) != longNames.end();
    return name.size() == 2 && shortNames.find(name[1]) != std::string::npos;
}
