#include "output/assembler/AssemblerText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/HotLoops.h"
#include "engine/Parallel.h"
#include "output/ItemPieces.h"

namespace {

// The lines are written straight into outText, this many at a time, in room made for them.
constexpr std::size_t linesPerChunk = 64;

// C is read this many values ahead of the digits, so that a large table streams from memory.
constexpr std::size_t readAhead = 256;

// Closefile adds the carriage return and line feed in place.
constexpr std::size_t fileEndingRoom = 2;

// A directive of up to this many characters is copied as one block.
constexpr std::size_t directiveBlock = 16;

// After its directive a line holds eight numbers, the ", " between them and a line feed: all of
// it fits the room writeNumbers asks for eight numbers, in every form, and so does a whole
// block of the directive; no form asks for more than the room of the widest number text.
constexpr bool lineFits(NumberForm form) {
    const std::size_t widestLine =
        numbersPerLine * widestNumberText(form) + (numbersPerLine - 1) * numberSeparatorRoom + 1;
    return widestLine <= numbersRoom(numbersPerLine, form) &&
           directiveBlock <= numbersRoom(numbersPerLine, form) &&
           numbersRoom(numbersPerLine, form) <=
               numbersPerLine * (numberTextRoom + numberSeparatorRoom);
}
static_assert(lineFits(NumberForm::Rounded) && lineFits(NumberForm::Integer) &&
              lineFits(NumberForm::FloatingPoint) && lineFits(NumberForm::ShortFloat));

std::size_t lineRoom(NumberForm form, std::size_t directiveSize) {
    return directiveSize + numbersRoom(numbersPerLine, form);
}

// The directive of every line, copied as one block from a padded copy when it is short enough;
// the rest of the block is overwritten by the numbers that follow it.
class Directive {
public:
    explicit Directive(const std::string& text) : text_(text) {
        std::copy_n(text.begin(), std::min(text.size(), sizeof padded_), padded_);
    }
    std::size_t size() const { return text_.size(); }
    char* write(char* at) const {
        if (text_.size() <= sizeof padded_) {
            std::memcpy(at, padded_, sizeof padded_);
            return at + text_.size();
        }
        return std::copy(text_.begin(), text_.end(), at);
    }

private:
    const std::string& text_;
    char padded_[directiveBlock] = {};
};

// Whether the form holds each of the values, checked just before they are written.
template <NumberForm form>
bool allFitOf(const double* values, std::size_t count) {
    unsigned fit = 1;
    for (std::size_t i = 0; i < count; ++i)
        fit &= static_cast<unsigned>(fitsOne<form>(values[i]));
    return fit != 0;
}

// Appends the lines of `values`, eight to a line, in room made at the end of piece; the room of
// all its lines is reserved beforehand, so the text never moves. False at the first line that
// holds a value the form cannot hold, which is not written.
template <NumberForm form>
bool appendLines(std::span<const double> values, const Directive& directive, std::string& piece) {
    const std::size_t start = piece.size();
    const std::size_t lines = (values.size() + numbersPerLine - 1) / numbersPerLine;
    piece.resize(start + lines * lineRoom(form, directive.size()));
    char* at = piece.data() + start;
    char* const end = piece.data() + piece.size();
    std::size_t first = 0;
    bool fits = true;
    for (; first + numbersPerLine <= values.size(); first += numbersPerLine) {
        __builtin_prefetch(&values[std::min(first + readAhead, values.size() - 1)]);
        if (!allFitOf<form>(&values[first], numbersPerLine)) {
            fits = false;
            break;
        }
        at = directive.write(at);
        at = writeNumber<form>(at, end, values[first]);
        for (std::size_t i = 1; i < numbersPerLine; ++i) {
            at[0] = ',';
            at[1] = ' ';
            at = writeNumber<form>(at + 2, end, values[first + i]);
        }
        *at++ = '\n';
    }
    if (fits && first < values.size()) {
        fits = allFitOf<form>(&values[first], values.size() - first);
        if (fits) {
            at = directive.write(at);
            at = writeNumbers(at, end, values.subspan(first), form);
        }
    }
    piece.resize(static_cast<std::size_t>(at - piece.data()));
    return fits;
}

// Lines of a run of values, a chunk at a time, the form chosen once.
template <NumberForm form>
bool appendAllLines(std::span<const double> values, const Directive& directive,
                    std::string& piece) {
    constexpr std::size_t chunk = linesPerChunk * numbersPerLine;
    for (std::size_t first = 0; first < values.size(); first += chunk) {
        if (!appendLines<form>(values.subspan(first, std::min(chunk, values.size() - first)),
                               directive, piece))
            return false;
    }
    return true;
}

bool appendAllLines(std::span<const double> values, NumberForm form, const Directive& directive,
                    std::string& piece) {
    switch (form) {
        case NumberForm::Rounded:
            return appendAllLines<NumberForm::Rounded>(values, directive, piece);
        case NumberForm::Integer:
            return appendAllLines<NumberForm::Integer>(values, directive, piece);
        case NumberForm::FloatingPoint:
            return appendAllLines<NumberForm::FloatingPoint>(values, directive, piece);
        case NumberForm::ShortFloat:
            return appendAllLines<NumberForm::ShortFloat>(values, directive, piece);
    }
    return false;
}

// Whether the form holds every value, each range checked on a thread of its own.
template <NumberForm form>
bool formHoldsAll(std::span<const double> values) {
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<char> fit(parts, 0);
    forEachRange(values.size(), parts, 1,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     fit[part] = allFitOf<form>(values.data() + first, last - first);
                 });
    return std::find(fit.begin(), fit.end(), 0) == fit.end();
}

bool formHoldsAll(std::span<const double> values, NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return formHoldsAll<NumberForm::Rounded>(values);
        case NumberForm::Integer:
            return formHoldsAll<NumberForm::Integer>(values);
        case NumberForm::FloatingPoint:
            return formHoldsAll<NumberForm::FloatingPoint>(values);
        case NumberForm::ShortFloat:
            return formHoldsAll<NumberForm::ShortFloat>(values);
    }
    return false;
}

std::size_t textRoom(std::size_t values, NumberForm form, std::size_t directiveSize) {
    return (values + numbersPerLine - 1) / numbersPerLine * lineRoom(form, directiveSize);
}

// The pieces one after the other in outText: in its own storage where that is large enough, so
// that a text made again takes no new pages, else in storage had before the old text goes.
void joinInto(std::vector<std::string>& pieces, std::string& outText) {
    std::size_t size = 0;
    for (const std::string& piece : pieces)
        size += piece.size();
    if (outText.capacity() < size + fileEndingRoom) {
        std::string larger;
        larger.reserve(size + fileEndingRoom);
        outText.swap(larger);
    }
    outText.clear();
    for (std::string& piece : pieces) {
        outText += piece;
        std::string().swap(piece);
    }
}

}  // namespace

// A large table's lines are written in line-aligned ranges, one piece of text each, on every
// core. The room is had and every value checked before the old text goes, so a value the form
// cannot hold and running out of memory leave it whole.
Result makefile(std::span<const double> values, NumberForm form, const std::string& directive,
                std::string& outText) {
    clearUpperHalves();
    const Directive lineStart(directive);
    const std::size_t parts = rangeCount(values.size(), minimumPerThread);
    std::vector<std::string> pieces(parts);
    std::vector<char> fit(parts, 0);
    forEachRange(values.size(), parts, numbersPerLine,
                 [&](std::size_t part, std::size_t first, std::size_t last) {
                     std::string& piece = pieces[part];
                     piece.reserve(textRoom(last - first, form, directive.size()) + fileEndingRoom);
                     fit[part] = appendAllLines(values.subspan(first, last - first), form,
                                                lineStart, piece);
                 });
    if (std::find(fit.begin(), fit.end(), 0) != fit.end())
        return Result::failure(formRefusal(form));
    if (parts == 1) {
        outText.swap(pieces.front());
        return Result::success();
    }
    joinInto(pieces, outText);
    return Result::success();
}

// Each piece is a run of whole lines of a few hundred kilobytes; the values were checked
// beforehand, so no line is refused on the way.
Result makefilePieces(std::span<const double> values, NumberForm form, const std::string& directive,
                      std::string_view before, std::string_view after, PieceSink& sink) {
    clearUpperHalves();
    if (!formHoldsAll(values, form))
        return Result::failure(formRefusal(form));
    const Directive lineStart(directive);
    writeItemPieces(
        values.size(), minimumPerThread, before, after,
        [&](std::size_t first, std::size_t last, std::string& text) {
            text.reserve(text.size() + textRoom(last - first, form, directive.size()) +
                         after.size());
            appendAllLines(values.subspan(first, last - first), form, lineStart, text);
        },
        sink);
    return Result::success();
}
