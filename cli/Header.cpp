#include "cli/Header.h"

#include <string_view>

#include "cli/Choices.h"
#include "cli/OptionChecks.h"
#include "cli/OptionWords.h"
#include "output/ShellLine.h"
#include "output/formats/TextFormat.h"

std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed) {
    std::vector<std::string> arguments{programName};
    const auto add = [&arguments](std::string_view option, std::string_view value) {
        arguments.emplace_back(option);
        arguments.emplace_back(value);
    };
    bool random = false;
    // Where later seeds stand among the steps, the run's own goes first, before them all.
    if (!command.reseeds.empty())
        add("--seed", std::to_string(seed));
    for (std::size_t i = 0; i < command.steps.size(); ++i) {
        for (const SeedAt& reseed : command.reseeds) {
            if (reseed.step == i)
                add("--seed", std::to_string(reseed.seed));
        }
        const Step& step = command.steps[i];
        arguments.push_back(step.option);
        if (!step.value.empty())
            arguments.push_back(step.value);
        random = random || drawsRandom(step);
    }
    // The precision is always written, so the line makes the same table under any default.
    const Precision precision = commandPrecision(command);
    add("--precision", choiceWord(precisionChoices(), precision));
    const Sweep sweep = commandSweep(command);
    if (sweep.angles != defaultAngles(precision))
        add("--angles", choiceWord(angleChoices(), sweep.angles));
    if (sweep.end != AngleEnd::Excluded)
        add("--end", choiceWord(endChoices(), sweep.end));
    const OutputOptions& output = command.output;
    if (output.frameSize)
        add("--frame-size", std::to_string(*output.frameSize));
    if (output.doublePrecision)
        add("--form", doubleForm);
    else if (output.form && *output.form != NumberForm::Rounded)
        add("--form", choiceWord(formChoices(), *output.form));
    const std::optional<SizeOptions>& sized = output.size;
    if (sized) {
        add("--size", choiceWord(sizeChoices(), sized->size));
        if (sized->signedness)
            arguments.emplace_back(*sized->signedness == Signedness::Signed ? "--signed"
                                                                            : "--unsigned");
        if (sized->overflow != Overflow::Error)
            add("--overflow", choiceWord(overflowChoices(), sized->overflow));
        if (sized->rounding && *sized->rounding != Rounding::Even)
            add("--round", choiceWord(roundingChoices(), *sized->rounding));
        if (sized->bits)
            add("--bits", std::to_string(*sized->bits));
        if (!output.preset.empty())
            add("--preset", output.preset);
    }
    // Without --size a directive of DC.B is the default, left out as it always was; with --size
    // the default follows the size and the preset.
    if (output.directive && (sized || *output.directive != windowDirective))
        add("--directive", *output.directive);
    if (output.indent)
        add("--indent", *output.indent);
    if (output.hex)
        arguments.emplace_back("--hex");
    if (!output.split.empty())
        add("--split", bytePartList(output.split));
    if (output.hexStyle)
        add("--hex-style", choiceWord(hexStyleChoices(), *output.hexStyle));
    if (output.perLine && *output.perLine != defaultPerLine)
        add("--per-line", std::to_string(*output.perLine));
    if (!output.label.empty())
        add("--label", output.label);
    if (output.section)
        add("--section", *output.section);
    if (output.format == "bin")
        arguments.emplace_back("--binary");
    else if (output.format != "text")
        add("--format", output.format);
    if (output.byteOrder)
        add("--endian", choiceWord(byteOrderChoices(), *output.byteOrder));
    if (output.base)
        add("--base", addressText(*output.base));
    if (output.entry)
        add("--entry", addressText(*output.entry));
    if (output.recordBytes)
        add("--record-bytes", std::to_string(*output.recordBytes));
    if (output.rate)
        add("--rate", std::to_string(*output.rate));
    if (output.wavetable)
        arguments.emplace_back("--wavetable");
    if (output.overflow)
        add("--overflow", choiceWord(overflowChoices(), *output.overflow));
    if ((random || command.seed) && command.reseeds.empty())
        add("--seed", std::to_string(seed));
    if (command.header)
        arguments.emplace_back("--header");
    // So is a comment of ; without a preset; a preset has its own default.
    const bool presetComment = sized && !output.preset.empty();
    if (output.comment && (presetComment || *output.comment != windowComment))
        add("--comment", *output.comment);
    return arguments;
}

std::string headerCommand(const Command& command, std::uint32_t seed) {
    return shellLine(commandArguments(command, seed));
}
