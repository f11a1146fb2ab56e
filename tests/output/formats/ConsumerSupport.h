#pragma once

// What the consumer checks share: a work folder, files in and out, a tool's run, the numbers a
// produced reference holds, a section's size in objdump's listing, and failure messages that a
// large table does not flood.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "output/WorkFolder.h"
#include "output/numbers/WholeNumbers.h"

namespace consumers {

namespace fs = std::filesystem;

inline bool installed(const char* tool) {
    return access(tool, X_OK) == 0;
}

using ::readFile;
using ::WorkFolder;
using ::writeFile;

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a shell command in the folder.
inline ToolRun run(const WorkFolder& folder, const std::string& command) {
    const fs::path log = folder / "tool.log";
    const std::string line =
        "cd '" + folder.path().string() + "' && (" + command + ") >'" + log.string() + "' 2>&1";
    const int status = std::system(line.c_str());
    return {status, readFile(log)};
}

// The numbers of raw little-endian bytes, read in a size and signedness.
inline std::vector<std::int64_t> numbersOf(const std::string& bytes, WholeSize size,
                                           Signedness signedness) {
    const std::size_t width = wholeSizeBytes(size);
    std::vector<std::int64_t> numbers;
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < width; ++k)
            bits |= std::uint64_t{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
        auto number = static_cast<std::int64_t>(bits);
        if (signedness == Signedness::Signed && number > highestNumber(size, signedness))
            number -= std::int64_t{1} << (8 * width);
        numbers.push_back(number);
    }
    return numbers;
}

// A sine a quarter of the span beyond each end of the width, saturated there: several numbers
// at each end, the rest fractions to be rounded. The ends are multiples of a quarter of the
// span, which a single holds exactly.
inline std::string sineBeyondEnds(std::size_t count, unsigned bits, Signedness signedness) {
    const double span = std::ldexp(1.0, static_cast<int>(bits));
    const double lowest = signedness == Signedness::Signed ? -span / 2 : 0;
    return "0,359," + std::to_string(count) + "," + std::to_string(lowest - span / 4) + "," +
           std::to_string(lowest + span * 5 / 4);
}

// The size of a section in what objdump -h lists, or -1 where it lists none of the name.
inline long sectionSize(const std::string& headers, const std::string& section) {
    std::istringstream lines(headers);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string index, name, size;
        if (words >> index >> name >> size && name == section)
            return std::stol(size, nullptr, 16);
    }
    return -1;
}

// A text for a failure's message: a long one only by its start and its end, where a tool's
// first errors and last words are.
inline std::string shown(const std::string& text) {
    constexpr std::size_t most = 2000;
    if (text.size() <= 2 * most)
        return text;
    return text.substr(0, most) + "\n... (" + std::to_string(text.size()) +
           " characters in all) ...\n" + text.substr(text.size() - most);
}

// Whether what a tool read back is exactly the expected text or bytes; else their lengths, where
// they first differ and, when short texts, both.
inline testing::AssertionResult sameText(const std::string& read, const std::string& expected) {
    if (read == expected)
        return testing::AssertionSuccess();
    const auto differ = std::mismatch(read.begin(), read.end(), expected.begin(), expected.end());
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << read.size() << " read, " << expected.size() << " expected, first differing at "
            << (differ.first - read.begin());
    constexpr std::size_t most = 200;
    const auto shortText = [](const std::string& text) {
        return text.size() <= most && std::all_of(text.begin(), text.end(), [](char ch) {
                   return std::isprint(static_cast<unsigned char>(ch)) != 0;
               });
    };
    if (shortText(read) && shortText(expected))
        failure << "\nread:     " << read << "\nexpected: " << expected;
    return failure;
}

}  // namespace consumers
