#pragma once

#include <array>
#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "output/Format.h"
#include "output/Formats.h"

// A format added through the table alone: each value of C in its shortest exact decimal text,
// one a line; with a size, the whole numbers instead.
inline Result writeLines(const FormatInput& input, std::string& out) {
    std::string text;
    char buffer[32];
    for (std::size_t i = 0; i < input.values.size(); ++i) {
        const char* end =
            input.numbers
                ? std::to_chars(buffer, buffer + sizeof buffer, input.numbers->number(i)).ptr
                : std::to_chars(buffer, buffer + sizeof buffer, input.values[i]).ptr;
        text.append(buffer, static_cast<std::size_t>(end - buffer));
        text += '\n';
    }
    out = std::move(text);
    return Result::success();
}

// The program's formats and the lines format after them.
inline std::span<const Format> formatsWithLines() {
    static const std::vector<Format> table = [] {
        std::vector<Format> rows(formats().begin(), formats().end());
        rows.push_back({"lines",
                        "One number a line",
                        SizeNeed::Either,
                        false,
                        {},
                        nullptr,
                        writeLines,
                        nullptr});
        return rows;
    }();
    return table;
}
