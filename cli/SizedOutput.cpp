/*
 * Turns the values of table C into whole numbers of a size and then into assembler text or raw
 * bytes. The syntax starts from a preset, or from the window's own when there is none, and single
 * options override it. checkSizedText tries that syntax without any values, while sizedOutput
 * returns the function that does the real work once the table exists.
 */
#include "cli/SizedOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "output/AssemblerPresets.h"
#include "output/SizedBytes.h"
#include "output/SizedText.h"

namespace {

// The window's text is Motorola syntax, whose directives grow by size; the byte order has no
// default here, --binary without a preset asks for --endian.
AssemblerSyntax windowSyntax() {
    AssemblerSyntax syntax;
    syntax.name = "window";
    syntax.directives = {{{"DC.B", "DC.B"}, {"DC.W", "DC.W"}, {"DC.L", "DC.L"}}};
    syntax.separator = ", ";
    syntax.commentPrefix = windowComment;
    return syntax;
}

// The Integer form's numbers are the largest whole numbers not above C's values.
std::vector<double> floors(std::span<const double> values) {
    // Floor goes down for negative numbers too: 2.7 gives 2 and -0.5 gives -1, where cutting off
    // the fraction would give 0.
    std::vector<double> floored(values.size());
    std::transform(values.begin(), values.end(), floored.begin(),
                   [](double value) { return std::floor(value); });
    return floored;
}

// A failure of the text names the preset that could not write it.
Result namingPreset(const SizedOptions& sized, const Result& refused) {
    if (refused.ok || sized.preset.empty())
        return refused;
    return Result::failure("--preset " + sized.preset + ": " + refused.message);
}

}  // namespace

std::span<const double> valuesOfC(const DoubleTable& tableC, float count) {
    // Written as a negation so that a NaN count also gives no values. The span points into tableC,
    // which must outlive it, and is never longer than the table.
    if (!(count > 0))
        return {};
    return {tableC.data(), std::min(valueCount(count), tableC.size())};
}

AssemblerSyntax sizedSyntax(const OutputOptions& output) {
    const std::string& preset = output.sized->preset;
    // output.sized must be set, and a preset that is named must be one findPreset knows, as both
    // are dereferenced here.
    AssemblerSyntax syntax = preset.empty() ? windowSyntax() : *findPreset(preset);
    if (output.directive) {
        // The one directive given replaces those of every size, signed and unsigned alike.
        for (auto& bySign : syntax.directives)
            bySign.fill(*output.directive);
    }
    if (output.indent)
        syntax.indent = *output.indent;
    if (output.sized->hexStyle)
        syntax.hexStyle = *output.sized->hexStyle;
    if (output.comment)
        syntax.commentPrefix = *output.comment;
    return syntax;
}

Result checkSizedText(const OutputOptions& output) {
    const SizedOptions& sized = *output.sized;
    if (sized.binary)
        return Result::success();
    const AssemblerSyntax syntax = sizedSyntax(output);
    const WholeSize size = sized.numbers.size;
    // Whether the table will be signed is not known before its values are, so without a fixed
    // signedness one kind with a directive is enough to pass.
    std::vector<Signedness> kinds{Signedness::Unsigned, Signedness::Signed};
    if (sized.numbers.signedness)
        kinds = {*sized.numbers.signedness};
    std::erase_if(kinds, [&](Signedness s) { return syntax.directive(size, s).empty(); });
    if (kinds.empty() && output.directive)
        return Result::failure("--directive: empty, but " + sizeOption(size) + " needs one");
    if (kinds.empty()) {
        const std::string kind = sized.numbers.signedness
                                     ? numberKindText(size, *sized.numbers.signedness)
                                     : std::string("a ") + wholeSizeName(size);
        return Result::failure("--preset " + sized.preset + ": no directive for " + kind +
                               ": give one with --directive");
    }
    // An empty table is written as a trial, so that makeSizedText can refuse the syntax itself;
    // the text it makes is dropped.
    SizedTable empty;
    empty.size = size;
    empty.signedness = kinds.front();
    std::string text;
    return namingPreset(sized, makeSizedText(empty, syntax, {}, text));
}

TextMaker sizedOutput(const OutputOptions& output, std::string header, SizedTable& outTable) {
    // output and outTable are held by reference and must live until the last call; the header is
    // moved in and belongs to the function.
    return [&output, header = std::move(header), &outTable](const DoubleTable& tableC, float count,
                                                            std::string& text) {
        const SizedOptions& sized = *output.sized;
        std::span<const double> values = valuesOfC(tableC, count);
        // Declared outside the if because values may point into it until makeSized has read them.
        std::vector<double> floored;
        if (output.form == NumberForm::Integer) {
            floored = floors(values);
            values = floored;
        }
        SizedTable table;
        if (Result r = makeSized(values, sized.numbers, table); !r.ok)
            return Result::failure(sizeOption(sized.numbers.size) + ": " + r.message);

        const AssemblerSyntax syntax = sizedSyntax(output);
        if (sized.binary) {
            // An explicit byte order wins over the preset's.
            text = sizedBytes(table, sized.byteOrder.value_or(syntax.byteOrder));
        } else {
            SizedTextOptions options;
            options.hex = sized.hex;
            options.perLine = sized.perLine;
            options.label = output.label;
            options.header = header;
            if (Result r = makeSizedText(table, syntax, options, text); !r.ok)
                return namingPreset(sized, r);
        }
        // Handed over only at the end, so a failure leaves the caller's table untouched.
        outTable = std::move(table);
        return Result::success();
    };
}
