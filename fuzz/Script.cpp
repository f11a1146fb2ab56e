/*
 * Turns raw fuzzer bytes into steps by cutting them at line feeds and letting decodeLine pick a
 * decoder from the line's form or first character. A decoder fills the Step it is given and
 * returns false when the line does not fit; it may have written part of the step by then, so the
 * caller drops it. Indices are range-checked here, which lets the session use them on its arrays
 * directly.
 */
#include "fuzz/Script.h"

#include <string_view>

#include "engine/NumberServices.h"
#include "engine/Table.h"

namespace {

// A count the program would accept but that would make a needlessly large table.
std::string boundedCount(std::string text) {
    if (!isNumeric(text))
        return text;
    const auto count = static_cast<float>(numericValue(text));
    // Counts above maxCount pass unchanged, so their refusal is still reached: "5000" becomes
    // "4096", while "20000000" stays.
    if (count > static_cast<float>(fuzzCountLimit) && count <= maxCount) {
        return std::to_string(fuzzCountLimit);
    }
    return text;
}

// The digit's value if it is below limit, else -1, also past the line's end; limit may be 10 at
// most.
int digitIn(std::string_view line, std::size_t at, int limit) {
    if (at >= line.size() || line[at] < '0' || line[at] >= '0' + limit)
        return -1;
    return line[at] - '0';
}

bool decodeField(std::string_view line, Step& step) {
    if (line.size() < 3 || (line[0] != 'A' && line[0] != 'B') || line[2] != '=')
        return false;
    // "A1" gives field 0 and "A5" field 4; "A0" gives -1 and a character out of range -2, both
    // refused below.
    const int field = digitIn(line, 1, 6) - 1;
    if (field < 0)
        return false;
    step.kind = Step::Kind::SetField;
    step.side = line[0] == 'A' ? 0 : 1;
    step.field = field;
    step.text = std::string(line.substr(3));
    if (field == 2)
        step.text = boundedCount(std::move(step.text));
    return true;
}

bool decodeSeed(std::string_view line, Step& step) {
    step.kind = Step::Kind::Seed;
    for (char c : line.substr(1)) {
        if (c < '0' || c > '9')
            return false;
        // Unsigned arithmetic wraps, so long digit strings are still seeds: 4294967297 gives 1. A
        // lone "#" gives seed 0.
        step.number = step.number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

bool decodeSideButton(std::string_view line, Step& step) {
    if (line.size() != 2 || (line[1] != 'A' && line[1] != 'B'))
        return false;
    step.side = line[1] == 'A' ? 0 : 1;
    switch (line[0]) {
        case 's':
        case 'r':
        case 't':
            step.kind = Step::Kind::Generate;
            step.choice = line[0] == 's' ? 0 : line[0] == 'r' ? 1 : 2;
            return true;
        case 'c':
            step.kind = Step::Kind::Copy;
            return true;
        default:
            return false;
    }
}

bool decodeExport(std::string_view line, Step& step) {
    step.kind = Step::Kind::Export;
    step.choice = digitIn(line, 1, 4);
    step.directive = digitIn(line, 2, 3);
    return line.size() == 3 && step.choice >= 0 && step.directive >= 0;
}

bool decodeLine(std::string_view line, Step& step) {
    if (line.empty())
        return false;
    // The position in this string becomes the choice, so its order must match the combinations
    // array of the session: "~" is at 2, B-A.
    constexpr std::string_view combinations = "+-~/*";
    if (line.size() == 1 && combinations.find(line[0]) != std::string_view::npos) {
        step.kind = Step::Kind::Combine;
        step.choice = static_cast<int>(combinations.find(line[0]));
        return true;
    }
    if (line == "<" || line == ">") {
        step.kind = Step::Kind::Transfer;
        step.side = line == "<" ? 0 : 1;
        return true;
    }
    if (line.starts_with("T=")) {
        step.kind = Step::Kind::SetCustom;
        step.text = std::string(line.substr(2));
        return true;
    }
    switch (line[0]) {
        case '#':
            return decodeSeed(line, step);
        case 'x':
            return decodeExport(line, step);
        case 'A':
        case 'B':
            return decodeField(line, step);
        default:
            return decodeSideButton(line, step);
    }
}

}  // namespace

std::vector<Step> decodeScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<Step> steps;
    std::size_t start = 0;
    // Start may equal the size, which yields one empty line that is skipped; a last line without a
    // line feed puts start past the size and ends the loop. Skipped lines do not count towards
    // maxSteps.
    while (start <= bytes.size() && steps.size() < maxSteps) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        Step step;
        if (decodeLine(bytes.substr(start, end - start), step))
            steps.push_back(std::move(step));
        start = end + 1;
    }
    return steps;
}
