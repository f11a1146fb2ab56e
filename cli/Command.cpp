#include "cli/Command.h"

#include <CLI/CLI.hpp>
#include <sstream>
#include <string_view>

#include "cli/Choices.h"
#include "cli/CommandOptions.h"
#include "cli/Help.h"
#include "cli/NamedOptions.h"
#include "cli/OptionChecks.h"
#include "cli/OptionWords.h"
#include "cli/ParseMessages.h"
#include "cli/PlainText.h"
#include "output/Render.h"

namespace {

// The option and the value are copied before anything can fail, because parseCommand hands the
// step to stepInMessage when reading it fails.
Result readStep(const WrittenStep& written, Step& step) {
    step.option = written.option;
    step.value = written.value;
    if (written.option == "--a")
        return readGenerateStep(Side::A, written.value, step.action);
    if (written.option == "--b")
        return readGenerateStep(Side::B, written.value, step.action);
    if (written.option == "--c")
        return readCombineStep(written.value, step.action);
    // Only the two transfer flags are left here, so whatever is not --to-a goes to side B; a new
    // step option needs its own case above.
    step.action = TransferStep{written.option == "--to-a" ? Side::A : Side::B};
    return Result::success();
}

// The words a step's value can be or begin with, by the same option as readStep.
std::vector<std::string> stepWords(const std::string& option) {
    if (option == "--a" || option == "--b")
        return generatorPrefixes();
    if (option == "--c")
        return combinationNames();
    // Options that are not steps end up here too, since commandOptions asks for each option that
    // takes a value; their words come from checkedWords.
    return {};
}

// The words of the option's checks; CLI11 tells the end of its checks by throwing.
std::vector<std::string> checkedWords(CLI::Option& option) {
    // A validator made without words has an empty name, from which getline reads no line, so
    // number and text checks add nothing.
    std::vector<std::string> words;
    try {
        for (int i = 0;; ++i) {
            std::istringstream lines(option.get_validator(i)->get_name());
            for (std::string word; std::getline(lines, word);)
                words.push_back(word);
        }
    } catch (const CLI::OptionNotFound&) {
        // past the last check
    }
    return words;
}

// The help of every option; made only when asked for, as it is the longest text of the program.
std::string helpText(std::span<const Format> formatTable) {
    // Builds a second parser, since the one in parseCommand may hold only part of the options. The
    // locals are there for the callbacks to refer to; nothing is parsed into them.
    CLI::App app(helpDescription(), programName);
    std::vector<WrittenStep> written;
    Command command;
    OutputParts parts;
    addOptions(app, NamedOptions(), written, command, parts, formatTable);
    app.footer(helpFooter(formatTable));
    return app.help();
}

}  // namespace

ParsedCommand parseCommand(int argc, const char* const* argv, std::span<const Format> formatTable) {
    CLI::App app(helpDescription(), programName);
    std::vector<WrittenStep> written;
    Command command;
    OutputParts parts;
    addOptions(app, NamedOptions(argc, argv), written, command, parts, formatTable);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printout{helpText(formatTable)};
    } catch (const CLI::CallForVersion& version) {
        return Printout{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return UsageError{parseMessage(error, app.remaining(), formatTable)};
    }

    for (std::size_t i = 0; i < written.size(); ++i) {
        Step read;
        Result r = readStep(written[i], read);
        // The value goes into the --header line as written.
        if (const std::optional<std::string_view> c = refusedCharacter(written[i].value))
            r = Result::failure(refusedCharacterMessage(*c));
        if (!r.ok)
            return UsageError{stepInMessage(read, i + 1, written.size()) + ": " + r.message};
        command.steps.push_back(std::move(read));
    }
    OutputOptions& output = command.output;
    if (isFormatPreset(output.preset, formatTable)) {
        if (given(parts.format) || output.format == "bin")
            return UsageError{"--preset " + output.preset + " is --format " + output.preset +
                              ": give one of them"};
        output.format = std::exchange(output.preset, "");
    } else if (given(parts.preset) && !given(parts.size)) {
        return UsageError{"--preset requires --size"};
    }
    if (given(parts.size)) {
        if (output.form == NumberForm::FloatingPoint || output.form == NumberForm::ShortFloat) {
            return UsageError{formOption(*output.form, output.doublePrecision) + ": --size " +
                              wholeSizeName(parts.sized.size) +
                              " holds whole numbers: use --form rounded or integer"};
        }
        output.size = parts.sized;
    } else if (given(parts.overflow)) {
        const Format* format = findFormat(output.format, formatTable);
        if (!format || !format->takes.has(OutputOption::Overflow))
            return UsageError{"--overflow requires --size"};
        output.overflow = parts.sized.overflow;
    }
    output.endLine = true;
    // The header's text is made when the run starts; a format without room for one says so now.
    OutputOptions checked = output;
    if (command.header)
        checked.header = programName;
    if (Result r = checkOutput(checked, formatTable); !r.ok)
        return UsageError{r.message};
    return command;
}

// Builds the full parser and reads names, value names and words back from it, so an option added
// in addOptions shows up here by itself.
std::vector<OptionWords> commandOptions(std::span<const Format> formatTable) {
    CLI::App app(helpDescription(), programName);
    std::vector<WrittenStep> written;
    Command command;
    OutputParts parts;
    addOptions(app, NamedOptions(), written, command, parts, formatTable);

    std::vector<OptionWords> options;
    for (CLI::Option* option : app.get_options()) {
        OptionWords described;
        // CLI11 keeps the names without their dashes; they are put back here, short names first.
        for (const std::string& name : option->get_snames())
            described.names.push_back("-" + name);
        for (const std::string& name : option->get_lnames())
            described.names.push_back("--" + name);
        // A flag has type size 0 and takes no value, so its value name and words stay empty.
        if (option->get_type_size() != 0) {
            described.valueName = option->get_type_name();
            // The two sources do not overlap: the step options carry no checks, and for other
            // options stepWords returns nothing.
            described.words = stepWords(option->get_name());
            for (std::string& word : checkedWords(*option))
                described.words.push_back(std::move(word));
        }
        options.push_back(std::move(described));
    }
    return options;
}

SineAngles defaultAngles(Precision precision) {
    return precision == Precision::Single ? SineAngles::Accumulated : SineAngles::Exact;
}

Precision commandPrecision(const Command& command) {
    if (command.precision)
        return *command.precision;
    const OutputOptions& output = command.output;
    const bool windowText = !output.size && output.format == "text" && !output.doublePrecision;
    return windowText ? Precision::Single : Precision::Double;
}

Sweep commandSweep(const Command& command) {
    return {command.angles.value_or(defaultAngles(commandPrecision(command))), command.end};
}

// The flag wins over the form: FloatingPoint with doublePrecision gives "--form double", without
// it "--form float".
std::string formOption(NumberForm form, bool doublePrecision) {
    return "--form " + std::string(doublePrecision ? doubleForm : choiceWord(formChoices(), form));
}
