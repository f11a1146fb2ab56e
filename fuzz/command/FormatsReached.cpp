#include "fuzz/command/FormatsReached.h"

#include <algorithm>

FormatsReached::FormatsReached(std::span<const Format> table)
    : table_(table), counts_(table.size(), 0) {}

void FormatsReached::count(std::string_view name) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i].name == name)
            ++counts_[i];
    }
}

bool FormatsReached::all() const {
    return std::find(counts_.begin(), counts_.end(), 0) == counts_.end();
}

std::string FormatsReached::report() const {
    std::string lines;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const std::size_t n = counts_[i];
        lines += "format " + std::string(table_[i].name) + ": " + std::to_string(n) +
                 (n == 1 ? " run" : " runs") + (n == 0 ? ", never reached" : "") + "\n";
    }
    return lines;
}
