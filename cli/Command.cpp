#include "cli/Command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>
#include <system_error>

#include "cli/Choices.h"
#include "cli/Help.h"
#include "cli/HelpFormatter.h"
#include "cli/PlainText.h"
#include "output/AssemblerPresets.h"
#include "output/Render.h"
#include "output/TextFormat.h"

namespace {

constexpr const char* programName = "tarvenna-table";

// Decimal digits only, so "0x10", "010" or "-1" are never read another way.
template <typename Number>
bool readDecimal(const std::string& text, Number& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

// The texts of the steps, in the order given; they are read once parsing is done.
struct WrittenStep {
    std::string option;
    std::string value;
};

void addSteps(CLI::App& app, std::vector<WrittenStep>& steps) {
    const auto valued = [&](const char* option, const char* type, const char* help) {
        app.add_option_function<std::string>(
               option,
               [&steps, option](const std::string& value) {
                   steps.push_back({option, value});
               },
               help)
            ->type_name(type)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->trigger_on_parse()
            ->group("Steps");
    };
    const auto flag = [&](const char* option, const char* help) {
        app.add_flag_callback(
               option,
               [&steps, option] {
                   steps.push_back({option, ""});
               },
               help)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->trigger_on_parse()
            ->disable_flag_override()
            ->group("Steps");
    };
    valued("--a", "GEN:START,END,COUNT,MIN,MAX", "Make table A (GEN: sine, rnd or true-rnd)");
    valued("--b", "GEN:START,END,COUNT,MIN,MAX", "Make table B, as --a makes A");
    valued("--c", "OP", "Make table C (OP: a b a+b a-b b-a a+b/2 mix)");
    flag("--to-a", "A becomes a copy of C (\"<- A\")");
    flag("--to-b", "B becomes a copy of C (\"B ->\")");
}

Result readStep(const WrittenStep& written, Step& step) {
    step.option = written.option;
    step.value = written.value;
    if (written.option == "--a")
        return readGenerateStep(Side::A, written.value, step.action);
    if (written.option == "--b")
        return readGenerateStep(Side::B, written.value, step.action);
    if (written.option == "--c")
        return readCombineStep(written.value, step.action);
    step.action = TransferStep{written.option == "--to-a" ? Side::A : Side::B};
    return Result::success();
}

// A word or number CLI11 cannot take, with our message: thrown by a check, it ends the parse.
class Refused : public CLI::ParseError {
public:
    explicit Refused(std::string message)
        : CLI::ParseError("Refused", std::move(message), CLI::ExitCodes::ValidationError) {}
};

// Turns a word of the choices into the value CLI11 then stores, or refuses it naming them all.
template <typename Value>
CLI::Validator wordOf(std::string option, std::span<const Choice<Value>> choices) {
    return CLI::Validator(
        [option, choices](std::string& word) {
            Value value{};
            if (!readChoice(choices, word, value))
                throw Refused(option + " " + shownText(word) + ": use " + choiceList(choices));
            word = std::to_string(static_cast<int>(value));
            return std::string();
        },
        "");
}

// Decimal digits only, so "0x10", "010" or "-1" are never read another way.
template <typename Number>
CLI::Validator decimalOf(std::string option, Number lowest, Number highest) {
    return CLI::Validator(
        [option, lowest, highest](std::string& text) {
            Number number{};
            if (!readDecimal(text, number) || number < lowest || number > highest) {
                throw Refused(option + " " + shownText(text) + ": not a whole number from " +
                              std::to_string(lowest) + " to " + std::to_string(highest));
            }
            return std::string();
        },
        "");
}

CLI::Validator oneOf(std::string option, std::function<bool(const std::string&)> accepts,
                     std::string use) {
    return CLI::Validator(
        [option, accepts, use](std::string& text) {
            if (!accepts(text))
                throw Refused(option + " " + shownText(text) + ": " + use);
            return std::string();
        },
        "");
}

// A control character would end the line the text goes into, or be obeyed by whatever shows it.
std::string controlCharacterMessage(char c) {
    return "holds a control character (" + shownText(std::string_view(&c, 1)) +
           "), which no line of the output may hold";
}

// A text that goes into the output as it is: tabs and every printable character, nothing else.
CLI::Validator plainText(std::string option) {
    return CLI::Validator(
        [option](std::string& text) {
            if (const std::optional<char> c = controlCharacter(text))
                throw Refused(option + ": " + controlCharacterMessage(*c));
            return std::string();
        },
        "");
}

// The header line starts with the comment, so a comment of blanks alone leaves it a statement.
CLI::Validator commentText() {
    return CLI::Validator(
        [](std::string& text) {
            if (text.find_first_not_of(" \t") == std::string::npos) {
                throw Refused(
                    "--comment: empty or blank, but the --header line needs what starts a "
                    "comment, such as ;");
            }
            return std::string();
        },
        "");
}

std::string presetList() {
    std::string list;
    const std::span<const AssemblerSyntax> presets = assemblerPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (i > 0)
            list += i + 1 == presets.size() ? " or " : ", ";
        list += presets[i].name;
    }
    return list;
}

// Sets an optional value once the option is given.
template <typename Value>
CLI::Option* addOptional(CLI::App& app, const char* name, std::optional<Value>& value,
                         const char* type, const char* help, const char* group) {
    return app
        .add_option_function<Value>(
            name, [&value](const Value& given) { value = given; }, help)
        ->type_name(type)
        ->group(group);
}

// The options of the output, typed where they are read. Text options come before --binary, so
// a clash names the text option first.
struct OutputParts {
    CLI::Option* size = nullptr;
    SizeOptions sized;
};

void addOutputOptions(CLI::App& app, Command& command, OutputParts& parts,
                      std::span<const Format> formatTable) {
    OutputOptions& output = command.output;
    app.add_option("--angles", command.angles,
                   "How sine steps find each angle:\naccumulated (default) or exact")
        ->type_name("HOW")
        ->transform(wordOf("--angles", angleChoices()))
        ->group("Steps");
    app.add_option("--form", output.form, "rounded (default), integer, float or\nshort")
        ->type_name("FORM")
        ->transform(wordOf("--form", formChoices()))
        ->group("Output");
    CLI::Option* format =
        app.add_option("--format", output.format,
                       "What C becomes: " + formatList(formatTable) + "\n(default text)")
            ->type_name("NAME")
            ->check(oneOf(
                "--format",
                [formatTable](const std::string& name) {
                    return findFormat(name, formatTable) != nullptr;
                },
                "use " + formatList(formatTable)))
            ->group("Output");
    CLI::Option* directive =
        addOptional(app, "--directive", output.directive, "TEXT",
                    "Starts each line, then a space\n(default DC.B, or by --size)", "Output")
            ->check(plainText("--directive"));
    CLI::Option* indent =
        addOptional(app, "--indent", output.indent, "TEXT",
                    "Before each directive\n(default none, or the preset's)", "Output")
            ->check(plainText("--indent"));
    CLI::Option* label =
        app.add_option("--label", output.label, "A label: a line with this name before\nthe data")
            ->type_name("NAME")
            ->check(
                oneOf("--label", isLabelName, "not a name: letters, digits and _, no digit first"))
            ->group("Output");
    app.add_option_function<std::uint32_t>(
           "--seed", [&command](const std::uint32_t& seed) { command.seed = seed; },
           "Random seed, 0 ... 4294967295\n(default: clock)")
        ->type_name("N")
        ->check(decimalOf<std::uint32_t>("--seed", 0, UINT32_MAX))
        ->group("Output");
    CLI::Option* header = app.add_flag("--header", command.header,
                                       "First a comment line: the command that\nremakes it")
                              ->group("Output");
    addOptional(app, "--comment", output.comment, "TEXT",
                "What starts the --header line\n(default ;, or the preset's)", "Output")
        ->check(plainText("--comment"))
        ->check(commentText())
        ->needs(header);
    app.add_flag("--stats", command.stats, "Afterwards a line of statistics on\nstandard error")
        ->group("Output");
    app.add_option("-o,--output", command.destination,
                   "The file to replace\n(default -: standard output)")
        ->type_name("FILE")
        ->group("Output");

    const char* const group = "Whole numbers of a size";
    parts.size = app.add_option("--size", parts.sized.size,
                                "byte, word or long: whole numbers of\n8, 16, 32 bits")
                     ->type_name("SIZE")
                     ->transform(wordOf("--size", sizeChoices()))
                     ->group(group);
    SizeOptions& sized = parts.sized;
    CLI::Option* isSigned = app.add_flag_callback(
                                   "--signed", [&sized] { sized.signedness = Signedness::Signed; },
                                   "Signed (default: when a number is\nbelow 0)")
                                ->needs(parts.size)
                                ->group(group);
    app.add_flag_callback(
           "--unsigned", [&sized] { sized.signedness = Signedness::Unsigned; },
           "Unsigned, even with numbers below 0")
        ->needs(parts.size)
        ->excludes(isSigned)
        ->group(group);
    app.add_option("--overflow", sized.overflow,
                   "A number beyond the size: error\n(default), wrap or saturate")
        ->type_name("POLICY")
        ->transform(wordOf("--overflow", overflowChoices()))
        ->needs(parts.size)
        ->group(group);
    app.add_option("--preset", output.preset, "An assembler's syntax (see Presets)")
        ->type_name("NAME")
        ->check(oneOf(
            "--preset", [](const std::string& name) { return findPreset(name) != nullptr; },
            "use " + presetList()))
        ->needs(parts.size)
        ->group(group);
    CLI::Option* hex = app.add_flag("--hex", output.hex, "Hexadecimal, two's complement, padded")
                           ->needs(parts.size)
                           ->group(group);
    addOptional(app, "--hex-style", output.hexStyle, "STYLE",
                "dollar ($FF), 0x (0xFF) or h (0FFh);\ndefault: the preset's", group)
        ->transform(wordOf("--hex-style", hexStyleChoices()))
        ->needs(hex);
    CLI::Option* perLine =
        app.add_option("--per-line", output.perLine, "Numbers a line, 1 ... 1024 (default 8)")
            ->type_name("N")
            ->check(decimalOf<std::size_t>("--per-line", minPerLine, maxPerLine))
            ->needs(parts.size)
            ->group(group);
    CLI::Option* binary = app.add_flag_callback(
                                 "--binary", [&output] { output.format = "bin"; },
                                 "The raw bytes instead of text\n(as --format bin)")
                              ->needs(parts.size)
                              ->excludes(directive)
                              ->excludes(indent)
                              ->excludes(label)
                              ->excludes(header)
                              ->excludes(hex)
                              ->excludes(perLine)
                              ->excludes(format)
                              ->group(group);
    addOptional(app, "--endian", output.byteOrder, "ORDER", "big or little (default: the preset's)",
                group)
        ->transform(wordOf("--endian", byteOrderChoices()))
        ->needs(binary);
}

std::string optionOfForm(NumberForm form) {
    return "--form " + std::string(choiceWord(formChoices(), form));
}

}  // namespace

ParsedCommand parseCommand(int argc, const char* const* argv, std::span<const Format> formatTable) {
    CLI::App app(helpDescription(), programName);
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", std::string(programName) + " " + TARVENNA_VERSION);
    app.footer(helpFooter());

    std::vector<WrittenStep> written;
    addSteps(app, written);
    Command command;
    OutputParts parts;
    addOutputOptions(app, command, parts, formatTable);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printout{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Printout{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return UsageError{error.what()};
    }

    for (std::size_t i = 0; i < written.size(); ++i) {
        Step read;
        Result r = readStep(written[i], read);
        // The value goes into the --header line as written.
        if (const std::optional<char> c = controlCharacter(written[i].value))
            r = Result::failure(controlCharacterMessage(*c));
        if (!r.ok)
            return UsageError{stepInMessage(read, i + 1, written.size()) + ": " + r.message};
        command.steps.push_back(std::move(read));
    }
    OutputOptions& output = command.output;
    if (parts.size->count() > 0) {
        if (output.form == NumberForm::FloatingPoint || output.form == NumberForm::ShortFloat) {
            return UsageError{optionOfForm(output.form) + ": --size " +
                              wholeSizeName(parts.sized.size) +
                              " holds whole numbers: use --form rounded or integer"};
        }
        output.size = parts.sized;
    }
    output.endLine = true;
    if (Result r = checkOutput(output, formatTable); !r.ok)
        return UsageError{r.message};
    return command;
}

std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed) {
    std::vector<std::string> arguments{programName};
    const auto add = [&arguments](std::string_view option, std::string_view value) {
        arguments.emplace_back(option);
        arguments.emplace_back(value);
    };
    bool random = false;
    for (const Step& step : command.steps) {
        arguments.push_back(step.option);
        if (!step.value.empty())
            arguments.push_back(step.value);
        random = random || drawsRandom(step);
    }
    if (command.angles != SineAngles::Accumulated)
        add("--angles", choiceWord(angleChoices(), command.angles));
    const OutputOptions& output = command.output;
    if (output.form != NumberForm::Rounded)
        add("--form", choiceWord(formChoices(), output.form));
    const std::optional<SizeOptions>& sized = output.size;
    if (sized) {
        add("--size", choiceWord(sizeChoices(), sized->size));
        if (sized->signedness)
            arguments.emplace_back(*sized->signedness == Signedness::Signed ? "--signed"
                                                                            : "--unsigned");
        if (sized->overflow != Overflow::Error)
            add("--overflow", choiceWord(overflowChoices(), sized->overflow));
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
    if (output.hexStyle)
        add("--hex-style", choiceWord(hexStyleChoices(), *output.hexStyle));
    if (output.perLine != defaultPerLine)
        add("--per-line", std::to_string(output.perLine));
    if (!output.label.empty())
        add("--label", output.label);
    if (output.format == "bin")
        arguments.emplace_back("--binary");
    else if (output.format != "text")
        add("--format", output.format);
    if (output.byteOrder)
        add("--endian", choiceWord(byteOrderChoices(), *output.byteOrder));
    if (random || command.seed)
        add("--seed", std::to_string(seed));
    if (command.header)
        arguments.emplace_back("--header");
    // So is a comment of ; without a preset; a preset has its own default.
    const bool presetComment = sized && !output.preset.empty();
    if (output.comment && (presetComment || *output.comment != windowComment))
        add("--comment", *output.comment);
    return arguments;
}

std::string formOption(NumberForm form) {
    return optionOfForm(form);
}
