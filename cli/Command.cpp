#include "cli/Command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>
#include <system_error>

#include "cli/Choices.h"
#include "cli/Help.h"
#include "cli/SizedOutput.h"
#include "output/AssemblerPresets.h"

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
    valued("--a", "GEN:START,END,COUNT,MIN,MAX",
           "Make table A (GEN: sine, cosine, triangle, saw, square, rnd, true-rnd, shuffle; "
           "or expr:START,END,COUNT,MIN,MAX:FORMULA)");
    valued("--b", "GEN:START,END,COUNT,MIN,MAX", "Make table B, as --a makes A");
    valued("--c", "OP", "Make table C (OP: a b a+b a-b b-a a+b/2 mix expr:FORMULA)");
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

// The texts of the options, as given; each is read into the command once parsing is done.
struct WrittenOptions {
    std::string form;
    std::string seed;
    std::string angles;
    std::string size;
    std::string overflow;
    std::string rounding;
    std::string preset;
    std::string hexStyle;
    std::string perLine;
    std::string byteOrder;
    std::string directive;
    std::string indent;
    std::string comment;
    bool isSigned = false;
    bool isUnsigned = false;
};

// The options given, to tell an option given with its default from one left out.
struct GivenOptions {
    CLI::Option* form = nullptr;
    CLI::Option* seed = nullptr;
    CLI::Option* angles = nullptr;
    CLI::Option* size = nullptr;
    CLI::Option* overflow = nullptr;
    CLI::Option* rounding = nullptr;
    CLI::Option* preset = nullptr;
    CLI::Option* hexStyle = nullptr;
    CLI::Option* perLine = nullptr;
    CLI::Option* byteOrder = nullptr;
    CLI::Option* directive = nullptr;
    CLI::Option* indent = nullptr;
    CLI::Option* label = nullptr;
    CLI::Option* comment = nullptr;
};

// Text options come before --binary, so a clash names the text option first.
GivenOptions addOutputOptions(CLI::App& app, WrittenOptions& w, OutputOptions& output,
                              SizedOptions& sized) {
    GivenOptions given;
    const auto option = [&](const char* name, std::string& text, const char* type, const char* help,
                            const char* group) {
        return app.add_option(name, text, help)->type_name(type)->group(group);
    };
    given.angles =
        option("--angles", w.angles, "HOW",
               "How sine steps find each angle: accumulated (default) or exact", "Steps");
    given.form =
        option("--form", w.form, "FORM", "rounded (default), integer, float or short", "Output");
    given.directive =
        option("--directive", w.directive, "TEXT",
               "Starts each line, then a space (default DC.B, or by --size)", "Output");
    given.indent = option("--indent", w.indent, "TEXT",
                          "Before each directive (default none, or the preset's)", "Output");
    given.label =
        app.add_option("--label", output.label, "A label: a line with this name before the data")
            ->type_name("NAME")
            ->group("Output");
    given.seed =
        option("--seed", w.seed, "N", "Random seed, 0 ... 4294967295 (default: clock)", "Output");
    CLI::Option* header =
        app.add_flag("--header", output.header, "First a comment line: the command that remakes it")
            ->group("Output");
    given.comment = option("--comment", w.comment, "TEXT",
                           "What starts the --header line (default ;, or the preset's)", "Output")
                        ->needs(header);
    app.add_flag("--stats", output.stats, "Afterwards a line of statistics on standard error")
        ->group("Output");
    app.add_option("-o,--output", output.destination,
                   "The file to replace (default -: standard output)")
        ->type_name("FILE")
        ->group("Output");

    const char* const group = "Whole numbers of a size";
    given.size = option("--size", w.size, "SIZE",
                        "byte, word or long: whole numbers of 8, 16, 32 bits", group);
    CLI::Option* isSigned =
        app.add_flag("--signed", w.isSigned, "Signed (default: when a number is below 0)")
            ->needs(given.size)
            ->group(group);
    app.add_flag("--unsigned", w.isUnsigned, "Unsigned, even with numbers below 0")
        ->needs(given.size)
        ->excludes(isSigned)
        ->group(group);
    given.overflow = option("--overflow", w.overflow, "POLICY",
                            "A number beyond the size: error (default), wrap or saturate", group)
                         ->needs(given.size);
    given.rounding =
        option("--round", w.rounding, "HOW",
               "even (default), away, half-up, floor, ceil or trunc: how values become whole",
               group)
            ->needs(given.size);
    given.preset =
        option("--preset", w.preset, "NAME", "An assembler's syntax (see Presets)", group)
            ->needs(given.size);
    CLI::Option* hex = app.add_flag("--hex", sized.hex, "Hexadecimal, two's complement, padded")
                           ->needs(given.size)
                           ->group(group);
    given.hexStyle = option("--hex-style", w.hexStyle, "STYLE",
                            "dollar ($FF), 0x (0xFF) or h (0FFh); default: the preset's", group)
                         ->needs(hex);
    given.perLine =
        option("--per-line", w.perLine, "N", "Numbers a line, 1 ... 1024 (default 8)", group)
            ->needs(given.size);
    CLI::Option* binary = app.add_flag("--binary", sized.binary, "The raw bytes instead of text")
                              ->needs(given.size)
                              ->excludes(given.directive)
                              ->excludes(given.indent)
                              ->excludes(given.label)
                              ->excludes(header)
                              ->excludes(hex)
                              ->excludes(given.perLine)
                              ->group(group);
    given.byteOrder =
        option("--endian", w.byteOrder, "ORDER", "big or little (default: the preset's)", group)
            ->needs(binary);
    return given;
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

template <typename Value>
std::optional<UsageError> readChosen(const CLI::Option* given, const char* option,
                                     const std::string& word,
                                     std::span<const Choice<Value>> choices, Value& value) {
    if (given->count() == 0 || readChoice(choices, word, value))
        return std::nullopt;
    return UsageError{std::string(option) + " " + word + ": use " + choiceList(choices)};
}

// Reads the words of the sized options, and checks what CLI11's needs and excludes cannot.
std::optional<UsageError> readSized(const GivenOptions& given, const WrittenOptions& w,
                                    OutputOptions& output, SizedOptions& sized) {
    if (auto e = readChosen(given.size, "--size", w.size, sizeChoices(), sized.numbers.size))
        return e;
    if (output.form == NumberForm::FloatingPoint || output.form == NumberForm::ShortFloat) {
        return UsageError{formOption(output.form) + ": " + sizeOption(sized.numbers.size) +
                          " holds whole numbers: use --form rounded or integer"};
    }
    if (w.isSigned)
        sized.numbers.signedness = Signedness::Signed;
    if (w.isUnsigned)
        sized.numbers.signedness = Signedness::Unsigned;
    if (auto e = readChosen(given.overflow, "--overflow", w.overflow, overflowChoices(),
                            sized.numbers.overflow))
        return e;
    if (auto e = readChosen(given.rounding, "--round", w.rounding, roundingChoices(),
                            sized.numbers.rounding))
        return e;
    if (given.preset->count() > 0) {
        if (!findPreset(w.preset))
            return UsageError{"--preset " + w.preset + ": use " + presetList()};
        sized.preset = w.preset;
    }
    HexStyle style{};
    if (auto e = readChosen(given.hexStyle, "--hex-style", w.hexStyle, hexStyleChoices(), style))
        return e;
    if (given.hexStyle->count() > 0)
        sized.hexStyle = style;
    if (given.perLine->count() > 0 && (!readDecimal(w.perLine, sized.perLine) ||
                                       sized.perLine < minPerLine || sized.perLine > maxPerLine)) {
        return UsageError{"--per-line " + w.perLine + ": not a whole number from " +
                          std::to_string(minPerLine) + " to " + std::to_string(maxPerLine)};
    }
    ByteOrder order{};
    if (auto e = readChosen(given.byteOrder, "--endian", w.byteOrder, byteOrderChoices(), order))
        return e;
    if (given.byteOrder->count() > 0)
        sized.byteOrder = order;
    if (sized.binary && !sized.byteOrder && sized.preset.empty())
        return UsageError{
            "--binary: give the byte order with --endian big or little, or a --preset"};
    return std::nullopt;
}

// A line break in an argument would end the comment line before the command does.
bool fitsOneLine(const Command& command) {
    for (const std::string& argument : commandArguments(command, 0)) {
        if (argument.find_first_of("\r\n") != std::string::npos)
            return false;
    }
    return true;
}

std::optional<UsageError> readOptions(const GivenOptions& given, const WrittenOptions& w,
                                      Command& command) {
    OutputOptions& output = command.output;
    if (auto e = readChosen(given.angles, "--angles", w.angles, angleChoices(), command.angles))
        return e;
    if (auto e = readChosen(given.form, "--form", w.form, formChoices(), output.form))
        return e;
    if (given.seed->count() > 0) {
        std::uint32_t value = 0;
        if (!readDecimal(w.seed, value))
            return UsageError{"--seed " + w.seed + ": not a whole number from 0 to 4294967295"};
        command.seed = value;
    }
    if (given.directive->count() > 0)
        output.directive = w.directive;
    if (given.indent->count() > 0)
        output.indent = w.indent;
    if (given.comment->count() > 0)
        output.comment = w.comment;
    return std::nullopt;
}

}  // namespace

ParsedCommand parseCommand(int argc, const char* const* argv) {
    CLI::App app(helpDescription(), programName);
    app.set_version_flag("--version", std::string(programName) + " " + TARVENNA_VERSION);
    app.footer(helpFooter());

    std::vector<WrittenStep> written;
    addSteps(app, written);
    WrittenOptions w;
    Command command;
    SizedOptions sized;
    const GivenOptions given = addOutputOptions(app, w, command.output, sized);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printout{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Printout{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return UsageError{error.what()};
    }

    for (const WrittenStep& step : written) {
        Step read;
        if (Result r = readStep(step, read); !r.ok)
            return UsageError{read.written() + ": " + r.message};
        command.steps.push_back(std::move(read));
    }
    if (auto e = readOptions(given, w, command))
        return *e;
    OutputOptions& output = command.output;
    if (given.label->count() > 0 && !isLabelName(output.label)) {
        return UsageError{"--label " + output.label +
                          ": not a name: letters, digits and _, no digit first"};
    }
    if (given.size->count() > 0) {
        if (auto e = readSized(given, w, output, sized))
            return *e;
        output.sized = sized;
        if (Result r = checkSizedText(output); !r.ok)
            return UsageError{r.message};
    }
    if (output.header && !fitsOneLine(command))
        return UsageError{"--header: an argument holds a line break, which ends the comment line"};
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
    const SizedOptions* const sized = output.sized ? &*output.sized : nullptr;
    if (sized) {
        add("--size", choiceWord(sizeChoices(), sized->numbers.size));
        if (sized->numbers.signedness)
            arguments.emplace_back(*sized->numbers.signedness == Signedness::Signed ? "--signed"
                                                                                    : "--unsigned");
        if (sized->numbers.overflow != Overflow::Error)
            add("--overflow", choiceWord(overflowChoices(), sized->numbers.overflow));
        if (sized->numbers.rounding != Rounding::Even)
            add("--round", choiceWord(roundingChoices(), sized->numbers.rounding));
        if (!sized->preset.empty())
            add("--preset", sized->preset);
    }
    // Without --size a directive of DC.B is the default, left out as it always was; with --size
    // the default follows the size and the preset.
    if (output.directive && (sized || *output.directive != windowDirective))
        add("--directive", *output.directive);
    if (output.indent)
        add("--indent", *output.indent);
    if (sized && sized->hex)
        arguments.emplace_back("--hex");
    if (sized && sized->hexStyle)
        add("--hex-style", choiceWord(hexStyleChoices(), *sized->hexStyle));
    if (sized && sized->perLine != defaultPerLine)
        add("--per-line", std::to_string(sized->perLine));
    if (!output.label.empty())
        add("--label", output.label);
    if (sized && sized->binary)
        arguments.emplace_back("--binary");
    if (sized && sized->byteOrder)
        add("--endian", choiceWord(byteOrderChoices(), *sized->byteOrder));
    if (random || command.seed)
        add("--seed", std::to_string(seed));
    if (output.header)
        arguments.emplace_back("--header");
    // So is a comment of ; without a preset; a preset has its own default.
    const bool presetComment = sized && !sized->preset.empty();
    if (output.comment && (presetComment || *output.comment != windowComment))
        add("--comment", *output.comment);
    return arguments;
}

std::string formOption(NumberForm form) {
    return "--form " + std::string(choiceWord(formChoices(), form));
}

std::string sizeOption(WholeSize size) {
    return "--size " + std::string(choiceWord(sizeChoices(), size));
}
