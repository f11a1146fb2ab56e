#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "output/PieceSink.h"

// Writes an output of `count` items (numbers, lines, records) in pieces made on every core,
// handed to the sink in order as they are made: `before` opens the first piece and `after` ends
// the last, and piece k holds items [k * perPiece, (k + 1) * perPiece) as append(first, last,
// piece) adds them. The sink is started first, so everything that could refuse the output comes
// before the call; a false from the sink ends the output.
void writeItemPieces(std::size_t count, std::size_t perPiece, std::string_view before,
                     std::string_view after,
                     const std::function<void(std::size_t, std::size_t, std::string&)>& append,
                     PieceSink& sink);

// The items a piece holds: some 65,536, in whole runs of `unit` (the numbers of a line), so that
// a piece is a few hundred kilobytes of output and every piece but the last ends a line.
std::size_t itemsPerPiece(std::size_t unit);

// Appends what write(at) writes from `at`, at most `room` characters; write returns the end of
// what it wrote. Room made beforehand keeps the output from growing a character at a time.
template <typename Write>
void appendInRoom(std::string& out, std::size_t room, const Write& write) {
    const std::size_t start = out.size();
    out.resize(start + room);
    char* const end = write(out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}
