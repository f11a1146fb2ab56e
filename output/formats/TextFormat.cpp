#include "output/formats/TextFormat.h"

#include <algorithm>
#include <vector>

#include "output/assembler/AssemblerPresets.h"
#include "output/assembler/AssemblerText.h"
#include "output/assembler/HeaderLines.h"
#include "output/assembler/SizedText.h"

namespace {

// A failure of the text names the preset that could not write it.
Result namingPreset(const OutputOptions& options, Result refused) {
    if (refused.ok || options.preset.empty())
        return refused;
    return Result::failure("--preset " + options.preset + ": " + refused.message);
}

std::string lineStart(const OutputOptions& options) {
    return options.indent.value_or("") + options.directive.value_or(windowDirective) + " ";
}

Result writeFormText(const FormatInput& input, std::string& out) {
    const OutputOptions& options = input.options;
    const std::string directive = lineStart(options);
    const NumberForm form = options.form.value_or(NumberForm::Rounded);
    if (options.header.empty() && options.label.empty() && !options.endLine)
        return makefile(input.values, form, directive, out);

    std::string lines;
    if (Result r = makefile(input.values, form, directive, lines); !r.ok)
        return r;
    std::string text;
    appendHeaderLines(text, textSyntax(options), options.header, options.label);
    text += lines;
    if (options.endLine && (lines.empty() || lines.back() != '\n'))
        text += '\n';
    out = std::move(text);
    return Result::success();
}

// "0x only", "0x or h": the styles the preset's assembler reads.
std::string readStyles(const std::vector<HexStyle>& styles) {
    if (styles.size() == 1)
        return std::string(hexStyleName(styles.front())) + " only";
    std::string list;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (i > 0)
            list += i + 1 == styles.size() ? " or " : ", ";
        list += hexStyleName(styles[i]);
    }
    return list;
}

// A preset reads only some styles; the refusal names the one given and those that work.
Result checkHexStyle(const OutputOptions& options) {
    const AssemblerSyntax* preset = findPreset(options.preset);
    if (!options.hexStyle || !preset || preset->hexStyles.empty() ||
        std::find(preset->hexStyles.begin(), preset->hexStyles.end(), *options.hexStyle) !=
            preset->hexStyles.end())
        return Result::success();
    return Result::failure("--hex-style " + std::string(hexStyleName(*options.hexStyle)) + ": " +
                           preset->name + " reads " + readStyles(preset->hexStyles));
}

SizedTextOptions sizedTextOptions(const OutputOptions& options) {
    SizedTextOptions sized;
    sized.hex = options.hex;
    sized.perLine = options.perLine.value_or(defaultPerLine);
    sized.label = options.label;
    sized.header = options.header;
    return sized;
}

}  // namespace

AssemblerSyntax windowSyntax() {
    AssemblerSyntax syntax;
    syntax.name = "window";
    syntax.directives = {{{"DC.B", "DC.B"}, {"DC.W", "DC.W"}, {"DC.L", "DC.L"}}};
    syntax.separator = ", ";
    syntax.commentPrefix = windowComment;
    return syntax;
}

AssemblerSyntax textSyntax(const OutputOptions& options) {
    const AssemblerSyntax* preset = findPreset(options.preset);
    AssemblerSyntax syntax = preset ? *preset : windowSyntax();
    if (options.directive && options.size) {
        for (auto& bySign : syntax.directives)
            bySign.fill(*options.directive);
    }
    if (options.indent)
        syntax.indent = *options.indent;
    if (options.hexStyle)
        syntax.hexStyle = *options.hexStyle;
    if (options.comment)
        syntax.commentPrefix = *options.comment;
    return syntax;
}

Result checkText(const OutputOptions& options) {
    if (options.doublePrecision)
        return Result::failure(
            "--form double: the text has no doubles: use --form float, or --format c, cpp, rust "
            "or npy");
    if (Result r = checkHexStyle(options); !r.ok)
        return r;
    if (!options.size)
        return Result::success();
    const AssemblerSyntax syntax = textSyntax(options);
    const WholeSize size = options.size->size;
    const std::optional<Signedness> given = options.size->signedness;
    std::vector<Signedness> kinds{Signedness::Unsigned, Signedness::Signed};
    if (given)
        kinds = {*given};
    std::erase_if(kinds, [&](Signedness s) { return syntax.directive(size, s).empty(); });
    if (kinds.empty() && options.directive) {
        return Result::failure("--directive: empty, but --size " +
                               std::string(wholeSizeName(size)) + " needs one");
    }
    if (kinds.empty()) {
        const std::string kind =
            given ? numberKindText(size, *given) : std::string("a ") + wholeSizeName(size);
        return Result::failure("--preset " + options.preset + ": no directive for " + kind +
                               ": give one with --directive");
    }
    SizedNumbers none;
    none.options.size = size;
    none.signedness = kinds.front();
    std::string text;
    return namingPreset(options, makeSizedText(none, syntax, {}, text));
}

Result writeText(const FormatInput& input, std::string& out) {
    if (!input.numbers)
        return writeFormText(input, out);
    const OutputOptions& options = input.options;
    return namingPreset(options, makeSizedText(*input.numbers, textSyntax(options),
                                               sizedTextOptions(options), out));
}

Result writeTextPieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (input.numbers) {
        return namingPreset(options, writeSizedTextPieces(*input.numbers, textSyntax(options),
                                                          sizedTextOptions(options), sink));
    }
    std::string before;
    appendHeaderLines(before, textSyntax(options), options.header, options.label);
    const std::size_t n = input.values.size();
    const bool endsInLineFeed = n > 0 && n % numbersPerLine == 0;
    const std::string after = options.endLine && !endsInLineFeed ? "\n" : "";
    return makefilePieces(input.values, options.form.value_or(NumberForm::Rounded),
                          lineStart(options), before, after, sink);
}
