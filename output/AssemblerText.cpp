#include "output/AssemblerText.h"

#include <algorithm>
#include <cstring>

#include "engine/HotLoops.h"
#include "output/Render.h"

namespace {

constexpr std::size_t numbersPerLine = 8;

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

// Appends the lines of `values`, eight to a line, in room made at the end of outText; the room
// of all lines is reserved beforehand, so the text never moves.
template <NumberForm form>
void appendLines(std::span<const double> values, const Directive& directive, std::string& outText) {
    const std::size_t start = outText.size();
    const std::size_t lines = (values.size() + numbersPerLine - 1) / numbersPerLine;
    outText.resize(start + lines * lineRoom(form, directive.size()));
    char* at = outText.data() + start;
    char* const end = outText.data() + outText.size();
    std::size_t first = 0;
    for (; first + numbersPerLine <= values.size(); first += numbersPerLine) {
        __builtin_prefetch(&values[std::min(first + readAhead, values.size() - 1)]);
        at = directive.write(at);
        at = writeNumber<form>(at, end, values[first]);
        for (std::size_t i = 1; i < numbersPerLine; ++i) {
            at[0] = ',';
            at[1] = ' ';
            at = writeNumber<form>(at + 2, end, values[first + i]);
        }
        *at++ = '\n';
    }
    if (first < values.size()) {
        at = directive.write(at);
        at = writeNumbers(at, end, values.subspan(first), form);
    }
    outText.resize(static_cast<std::size_t>(at - outText.data()));
}

// Lines of the whole table, a chunk at a time, the form chosen once.
template <NumberForm form>
void appendAllLines(std::span<const double> values, const Directive& directive,
                    std::string& outText) {
    constexpr std::size_t chunk = linesPerChunk * numbersPerLine;
    for (std::size_t first = 0; first < values.size(); first += chunk)
        appendLines<form>(values.subspan(first, std::min(chunk, values.size() - first)), directive,
                          outText);
}

}  // namespace

Result makefile(const DoubleTable& tableC, float count, NumberForm form,
                const std::string& directive, std::string& outText) {
    return makefile(valuesOfC(tableC, count), form, directive, outText);
}

Result makefile(std::span<const double> values, NumberForm form, const std::string& directive,
                std::string& outText) {
    clearUpperHalves();
    const std::size_t n = values.size();
    if (!fitsForm(values, form))
        return Result::failure(formRefusal(form));

    // The room is had before the old text goes, so running out of memory leaves it whole; the
    // text then never grows while it is built.
    const std::size_t lines = (n + numbersPerLine - 1) / numbersPerLine;
    const std::size_t room = lines * lineRoom(form, directive.size()) + fileEndingRoom;
    if (outText.capacity() < room) {
        std::string larger;
        larger.reserve(room);
        outText.swap(larger);
    }
    outText.clear();
    const Directive lineStart(directive);
    switch (form) {
        case NumberForm::Rounded:
            appendAllLines<NumberForm::Rounded>(values, lineStart, outText);
            break;
        case NumberForm::Integer:
            appendAllLines<NumberForm::Integer>(values, lineStart, outText);
            break;
        case NumberForm::FloatingPoint:
            appendAllLines<NumberForm::FloatingPoint>(values, lineStart, outText);
            break;
        case NumberForm::ShortFloat:
            appendAllLines<NumberForm::ShortFloat>(values, lineStart, outText);
            break;
    }
    return Result::success();
}
