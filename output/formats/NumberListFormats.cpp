#include "output/formats/NumberListFormats.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "output/ItemPieces.h"
#include "output/assembler/SizedText.h"
#include "output/numbers/NumberForm.h"

namespace {

constexpr std::string_view defaultCsvLabel = "value";

// The widest number: a form's text, a double's shortest ("-1.7976931348623157e+308") or a
// whole number of a size.
constexpr std::size_t numberRoom = std::max<std::size_t>(numberTextRoom, 24);

constexpr std::size_t indexRoom = std::numeric_limits<std::size_t>::digits10 + 1;

// The lines of numbers [first, last): "k,number" in CSV, the number alone in a list. No field
// needs CSV's quotes: the label is a name, and a number is digits, a sign, a point and an E.
template <typename WriteNumber>
void appendLines(bool csv, std::size_t first, std::size_t last, const WriteNumber& writeNumber,
                 std::string& out) {
    const std::size_t lineRoom = (csv ? indexRoom + 1 : 0) + numberRoom + 1;
    appendInRoom(out, (last - first) * lineRoom, [&](char* at) {
        for (std::size_t i = first; i < last; ++i) {
            if (csv) {
                at = std::to_chars(at, at + indexRoom, i).ptr;
                *at++ = ',';
            }
            at = writeNumber(at, i);
            *at++ = '\n';
        }
        return at;
    });
}

template <typename WriteNumber>
void writeLines(bool csv, std::size_t count, const std::string& before,
                const WriteNumber& writeNumber, PieceSink& sink) {
    writeItemPieces(
        count, itemsPerPiece(1), before, {},
        [&](std::size_t first, std::size_t last, std::string& out) {
            appendLines(csv, first, last, writeNumber, out);
        },
        sink);
}

// A number of the form as the window writes it, without the blank of its sign position, which
// a field has no use for.
template <NumberForm form>
char* writeFormNumber(char* at, double value) {
    char* const end = writeNumber<form>(at, at + numberRoom, value);
    if (*at != ' ')
        return end;
    std::memmove(at, at + 1, static_cast<std::size_t>(end - at - 1));
    return end - 1;
}

template <NumberForm form>
void writeFormLines(bool csv, std::span<const double> values, const std::string& before,
                    PieceSink& sink) {
    writeLines(
        csv, values.size(), before,
        [values](char* at, std::size_t i) { return writeFormNumber<form>(at, values[i]); }, sink);
}

Result writePieces(bool csv, const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    std::string before;
    if (csv) {
        before = "index,";
        before += options.label.empty() ? defaultCsvLabel : std::string_view(options.label);
        before += '\n';
    }
    if (input.numbers) {
        const SizedNumbers& numbers = *input.numbers;
        writeLines(
            csv, numbers.size(), before,
            [&numbers](char* at, std::size_t i) {
                return std::to_chars(at, at + numberRoom, numbers.number(i)).ptr;
            },
            sink);
        return Result::success();
    }
    const std::span<const double> values = input.values;
    if (options.doublePrecision) {
        writeLines(
            csv, values.size(), before,
            [values](char* at, std::size_t i) {
                return std::to_chars(at, at + numberRoom, values[i]).ptr;
            },
            sink);
        return Result::success();
    }
    const NumberForm form = options.form.value_or(NumberForm::Rounded);
    if (!fitsForm(values, form))
        return Result::failure(formRefusal(form));
    switch (form) {
        case NumberForm::Rounded:
            writeFormLines<NumberForm::Rounded>(csv, values, before, sink);
            break;
        case NumberForm::Integer:
            writeFormLines<NumberForm::Integer>(csv, values, before, sink);
            break;
        case NumberForm::FloatingPoint:
            writeFormLines<NumberForm::FloatingPoint>(csv, values, before, sink);
            break;
        case NumberForm::ShortFloat:
            writeFormLines<NumberForm::ShortFloat>(csv, values, before, sink);
            break;
    }
    return Result::success();
}

}  // namespace

Result checkCsv(const OutputOptions& options) {
    if (!options.label.empty() && !isLabelName(options.label))
        return Result::failure("--label " + options.label +
                               ": not a name: letters, digits and _, no digit first");
    return Result::success();
}

Result writeCsvPieces(const FormatInput& input, PieceSink& sink) {
    if (Result r = checkCsv(input.options); !r.ok)
        return r;
    return writePieces(true, input, sink);
}

Result writeListPieces(const FormatInput& input, PieceSink& sink) {
    return writePieces(false, input, sink);
}
