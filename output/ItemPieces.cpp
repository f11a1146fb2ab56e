/*
 * Cuts an output into pieces, has forEachPieceInOrder fill them and passes those that are not
 * empty to the sink.
 */
#include "output/ItemPieces.h"

#include <algorithm>

#include "engine/Parallel.h"

void writeItemPieces(std::size_t count, std::size_t perPiece, std::string_view before,
                     std::string_view after,
                     const std::function<void(std::size_t, std::size_t, std::string&)>& append,
                     PieceSink& sink) {
    if (!sink.start())
        return;
    perPiece = std::max<std::size_t>(perPiece, 1);
    // Rounded up, and at least 1 so that an output without items still gets `before` and `after`.
    // 10 items at 4 a piece make 3 pieces.
    const std::size_t pieces = std::max<std::size_t>(1, (count + perPiece - 1) / perPiece);
    forEachPieceInOrder(
        pieces,
        [&](std::size_t piece, std::string& text) {
            if (piece == 0)
                text += before;
            const std::size_t first = piece * perPiece;
            append(first, std::min(count, first + perPiece), text);
            if (piece + 1 == pieces)
                text += after;
        },
        [&](std::size_t, std::string& text) { return text.empty() || sink.take(text); });
}

std::size_t itemsPerPiece(std::size_t unit) {
    unit = std::max<std::size_t>(unit, 1);
    // Rounds up to a multiple of unit: 65,536 with a unit of 10 becomes 65,540.
    return (minimumPerThread + unit - 1) / unit * unit;
}
