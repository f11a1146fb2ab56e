#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/SideFields.h"
#include "engine/TableId.h"
#include "output/OutputOptions.h"

// The window's operations that changed a table, kept as the command line's steps, so that
// "Copy Command Line" can write the one tarvenna-table command that makes C again.
class CommandRecipe {
public:
    // A fill of a side from the field texts it read; a random one with the seed it drew from.
    void generated(Side side, Generator generator, const SideFields& fields,
                   std::optional<std::uint32_t> seed);
    void formula(Side side, const SideFields& fields, const std::string& formula);
    void copied(Side side);
    void combined(Combination combination);
    void transferred(Side side);

    // The command, its words quoted for a POSIX shell, that runs the steps C was made by, in
    // their order, and writes C with these options: the window's own text with its number form
    // and directive, or a format of the command line in the window's arithmetic.
    std::string command(const OutputOptions& output) const;

private:
    struct Step {
        std::vector<std::string> words;
        TableId writes;
        std::set<TableId> reads;
    };

    void add(std::vector<std::string> words, TableId writes, std::set<TableId> reads);

    std::vector<Step> steps_;
};
