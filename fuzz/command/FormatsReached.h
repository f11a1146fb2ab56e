#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/Format.h"

// How many runs of the target rendered each format of a table, so that a run over a corpus shows
// which writers it reached.
class FormatsReached {
public:
    explicit FormatsReached(std::span<const Format> table);

    // One more run rendered the format of that name.
    void count(std::string_view name);

    // Whether every format of the table was reached by some run.
    bool all() const;

    // One line a format, its name and its count, in the table's order; a format no run reached
    // says so.
    std::string report() const;

private:
    std::span<const Format> table_;
    std::vector<std::size_t> counts_;
};
