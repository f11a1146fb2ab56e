#include "cli/Command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>

#include "cli/Choices.h"
#include "cli/Help.h"
#include "cli/HelpFormatter.h"
#include "cli/PlainText.h"
#include "output/Render.h"
#include "output/assembler/AssemblerPresets.h"
#include "output/formats/TextFormat.h"

namespace {

constexpr const char* programName = "tarvenna-table";

// The window adds its angles up in single precision; exact tables work each one out.
SineAngles defaultAngles(Precision precision) {
    return precision == Precision::Single ? SineAngles::Accumulated : SineAngles::Exact;
}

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

// The options the arguments name. The parser is built with those alone, since building all of
// CLI11's options took most of a short run; a name that is only a value adds an option that is
// then not given, which changes nothing. --help and the completion build every option.
class NamedOptions {
public:
    NamedOptions() = default;
    NamedOptions(int argc, const char* const* argv) : every(false) {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument.starts_with("--"))
                longNames.push_back(argument.substr(0, argument.find('=')));
            else if (argument.starts_with('-'))
                shortNames += argument.substr(1);
        }
    }

    // Whether the arguments name the option, given by its names as CLI11 takes them: "-o,--output".
    bool names(std::string_view optionNames) const {
        if (every)
            return true;
        for (std::size_t start = 0; start < optionNames.size();) {
            const std::size_t end = std::min(optionNames.find(',', start), optionNames.size());
            if (named(optionNames.substr(start, end - start)))
                return true;
            start = end + 1;
        }
        return false;
    }

private:
    bool named(std::string_view name) const {
        if (name.starts_with("--"))
            return std::find(longNames.begin(), longNames.end(), name) != longNames.end();
        return name.size() == 2 && shortNames.find(name[1]) != std::string::npos;
    }

    bool every = true;
    std::vector<std::string_view> longNames;
    std::string shortNames;  // the letters of every argument of one dash: -o, -ofile, -ho
};

// Whether the option is in the parser and the arguments gave it.
bool given(const CLI::Option* option) {
    return option && option->count() > 0;
}

// Links two options that cannot go together, where both are in the parser.
void excludeWhereAdded(CLI::Option* option, CLI::Option* other) {
    if (other)
        option->excludes(other);
}

void addSteps(CLI::App& app, const NamedOptions& named, std::vector<WrittenStep>& steps) {
    const auto valued = [&](const char* option, const char* type, const char* help) {
        if (!named.names(option))
            return;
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
        if (!named.names(option))
            return;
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
           "Make table A (GEN: sine, cosine,\ntriangle, saw, square, rnd, true-rnd,\n"
           "shuffle; or expr:START,END,COUNT,MIN,MAX:\nFORMULA)");
    valued("--b", "GEN:START,END,COUNT,MIN,MAX", "Make table B, as --a makes A");
    valued("--c", "OP", "Make table C (OP: a b a+b a-b b-a\na+b/2 mix expr:FORMULA)");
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

// The words a step's value can be or begin with, by the same option as readStep.
std::vector<std::string> stepWords(const std::string& option) {
    if (option == "--a" || option == "--b")
        return generatorPrefixes();
    if (option == "--c")
        return combinationNames();
    return {};
}

// A word check is named by its words, one a line, so that completion offers the words it takes.
template <typename Row, typename Word>
std::string wordLines(std::span<const Row> rows, Word Row::*word) {
    std::string lines;
    for (const Row& row : rows)
        lines += std::string(row.*word) + '\n';
    return lines;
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
        "", wordLines(choices, &Choice<Value>::word));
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
                     std::string use, std::string words = "") {
    return CLI::Validator(
        [option, accepts, use](std::string& text) {
            if (!accepts(text))
                throw Refused(option + " " + shownText(text) + ": " + use);
            return std::string();
        },
        "", std::move(words));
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

// The preset words that name a format: the arrays of each language.
constexpr std::array<std::string_view, 3> formatPresets{"c", "cpp", "rust"};

// The floating-point form in doubles, where a format has them.
constexpr std::string_view doubleForm = "double";

std::string formWordList() {
    std::string list;
    for (const Choice<NumberForm>& choice : formChoices())
        list += std::string(choice.word) + ", ";
    list.resize(list.size() - 2);
    return list + " or " + std::string(doubleForm);
}

// A preset word that picks a format of the table rather than an assembler's syntax.
bool isFormatPreset(const std::string& name, std::span<const Format> formatTable) {
    return findFormat(name, formatTable) != nullptr &&
           std::find(formatPresets.begin(), formatPresets.end(), name) != formatPresets.end();
}

std::string presetList(std::span<const Format> formatTable) {
    std::vector<std::string_view> names;
    for (const AssemblerSyntax& preset : assemblerPresets())
        names.push_back(preset.name);
    for (const std::string_view name : formatPresets) {
        if (findFormat(name, formatTable))
            names.push_back(name);
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

std::string presetWords(std::span<const Format> formatTable) {
    std::string lines = wordLines(assemblerPresets(), &AssemblerSyntax::name);
    for (const std::string_view name : formatPresets) {
        if (findFormat(name, formatTable))
            lines += std::string(name) + '\n';
    }
    return lines;
}

// An address in decimal, or in hex after 0x, below 2^32.
bool readAddress(const std::string& text, std::uint64_t& address) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    const char* const allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return false;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), address, hex ? 16 : 10);
    return error == std::errc{} && end == digits.data() + digits.size() && address <= UINT32_MAX;
}

std::string addressText(std::uint64_t address) {
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, address, 16).ptr;
    std::string text(digits, static_cast<std::size_t>(end - digits));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return "0x" + text;
}

// Sets an optional choice once the option is given, from its word.
template <typename Value>
void addChoice(CLI::App& app, const char* name, std::optional<Value>& value,
               std::span<const Choice<Value>> choices, const char* type, const char* help) {
    app.add_option_function<int>(
           name, [&value](const int& given) { value = static_cast<Value>(given); }, help)
        ->type_name(type)
        ->transform(wordOf(name, choices))
        ->group("Steps");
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

// The options of the output, typed where they are read, each only where the arguments name it.
// Text options come before --binary, so a clash names the text option first.
struct OutputParts {
    CLI::Option* size = nullptr;
    CLI::Option* preset = nullptr;
    CLI::Option* format = nullptr;
    SizeOptions sized;
};

void addOutputOptions(CLI::App& app, const NamedOptions& named, Command& command,
                      OutputParts& parts, std::span<const Format> formatTable) {
    OutputOptions& output = command.output;
    if (named.names("--precision")) {
        addChoice(app, "--precision", command.precision, precisionChoices(), "HOW",
                  "single: the window's arithmetic;\ndouble: exact (default with --size,\n"
                  "--format or --form double)");
    }
    if (named.names("--angles")) {
        addChoice(app, "--angles", command.angles, angleChoices(), "HOW",
                  "How the steps find each angle:\naccumulated (default in single) or\n"
                  "exact (default in double)");
    }
    if (named.names("--end")) {
        app.add_option("--end", command.end,
                       "excluded (default): the last angle is\none step short of END; "
                       "included:\nthe last angle is END")
            ->type_name("HOW")
            ->transform(wordOf("--end", endChoices()))
            ->group("Steps");
    }
    if (named.names("--form")) {
        app.add_option_function<std::string>(
               "--form",
               [&output](const std::string& word) {
                   output.doublePrecision = word == doubleForm;
                   readChoice(formChoices(), output.doublePrecision ? "float" : word, output.form);
               },
               "rounded (default), integer, float,\nshort or double (float in doubles)")
            ->type_name("FORM")
            ->check(oneOf(
                "--form",
                [](const std::string& word) {
                    NumberForm form{};
                    return word == doubleForm || readChoice(formChoices(), word, form);
                },
                "use " + formWordList(),
                wordLines(formChoices(), &Choice<NumberForm>::word) + std::string(doubleForm) +
                    "\n"))
            ->group("Output");
    }
    if (named.names("--format")) {
        parts.format =
            app.add_option("--format", output.format, "What C becomes (default text; see Formats)")
                ->type_name("NAME")
                ->check(oneOf(
                    "--format",
                    [formatTable](const std::string& name) {
                        return findFormat(name, formatTable) != nullptr;
                    },
                    "use " + formatList(formatTable), wordLines(formatTable, &Format::name)))
                ->group("Output");
    }
    CLI::Option* directive = nullptr;
    if (named.names("--directive")) {
        directive =
            addOptional(app, "--directive", output.directive, "TEXT",
                        "Starts each line, then a space\n(default DC.B, or by --size)", "Output")
                ->check(plainText("--directive"));
    }
    CLI::Option* indent = nullptr;
    if (named.names("--indent")) {
        indent = addOptional(app, "--indent", output.indent, "TEXT",
                             "Before each directive\n(default none, or the preset's)", "Output")
                     ->check(plainText("--indent"));
    }
    CLI::Option* label = nullptr;
    if (named.names("--label")) {
        label = app.add_option("--label", output.label,
                               "A label: a line with this name before\nthe data")
                    ->type_name("NAME")
                    ->check(oneOf("--label", isLabelName,
                                  "not a name: letters, digits and _, no digit first"))
                    ->group("Output");
    }
    if (named.names("--seed")) {
        app.add_option_function<std::uint32_t>(
               "--seed", [&command](const std::uint32_t& seed) { command.seed = seed; },
               "Random seed, 0 ... 4294967295\n(default: clock)")
            ->type_name("N")
            ->check(decimalOf<std::uint32_t>("--seed", 0, UINT32_MAX))
            ->group("Output");
    }
    // Options that others need are added with the first that needs them.
    CLI::Option* header = nullptr;
    const auto headerOption = [&] {
        if (!header) {
            header = app.add_flag("--header", command.header,
                                  "First a comment line: the command that\nremakes it")
                         ->group("Output");
        }
        return header;
    };
    if (named.names("--header"))
        headerOption();
    if (named.names("--comment")) {
        addOptional(app, "--comment", output.comment, "TEXT",
                    "What starts the --header line\n(default ;, or the preset's)", "Output")
            ->check(plainText("--comment"))
            ->check(commentText())
            ->needs(headerOption());
    }
    if (named.names("--stats")) {
        app.add_flag("--stats", command.stats, "Afterwards a line of statistics on\nstandard error")
            ->group("Output");
    }
    if (named.names("-o,--output")) {
        app.add_option("-o,--output", command.destination,
                       "The file to replace\n(default -: standard output)")
            ->type_name("FILE")
            ->group("Output");
    }

    const char* const group = "Whole numbers of a size";
    SizeOptions& sized = parts.sized;
    const auto sizeOption = [&] {
        if (!parts.size) {
            parts.size = app.add_option("--size", sized.size,
                                        "byte, word or long: whole numbers of\n8, 16, 32 bits")
                             ->type_name("SIZE")
                             ->transform(wordOf("--size", sizeChoices()))
                             ->group(group);
        }
        return parts.size;
    };
    if (named.names("--size"))
        sizeOption();
    CLI::Option* isSigned = nullptr;
    if (named.names("--signed")) {
        isSigned = app.add_flag_callback(
                          "--signed", [&sized] { sized.signedness = Signedness::Signed; },
                          "Signed (default: when a number is\nbelow 0)")
                       ->needs(sizeOption())
                       ->group(group);
    }
    if (named.names("--unsigned")) {
        CLI::Option* isUnsigned =
            app.add_flag_callback(
                   "--unsigned", [&sized] { sized.signedness = Signedness::Unsigned; },
                   "Unsigned, even with numbers below 0")
                ->needs(sizeOption())
                ->group(group);
        excludeWhereAdded(isUnsigned, isSigned);
    }
    if (named.names("--overflow")) {
        app.add_option("--overflow", sized.overflow,
                       "A number beyond the size: error\n(default), wrap or saturate")
            ->type_name("POLICY")
            ->transform(wordOf("--overflow", overflowChoices()))
            ->needs(sizeOption())
            ->group(group);
    }
    if (named.names("--round")) {
        app.add_option_function<int>(
               "--round",
               [&sized](const int& given) { sized.rounding = static_cast<Rounding>(given); },
               "How values become whole: even\n(default), away, half-up, floor, ceil or trunc")
            ->type_name("HOW")
            ->transform(wordOf("--round", roundingChoices()))
            ->needs(sizeOption())
            ->group(group);
    }
    if (named.names("--preset")) {
        parts.preset =
            app.add_option("--preset", output.preset,
                           "An assembler's syntax, or c, cpp or rust\n(see Presets)")
                ->type_name("NAME")
                ->check(oneOf(
                    "--preset",
                    [formatTable](const std::string& name) {
                        return findPreset(name) != nullptr || isFormatPreset(name, formatTable);
                    },
                    "use " + presetList(formatTable), presetWords(formatTable)))
                ->group(group);
    }
    if (named.names("--bits")) {
        app.add_option_function<unsigned>(
               "--bits", [&sized](const unsigned& bits) { sized.bits = bits; },
               "The numbers' width, 1 ... 32 within the\nsize (default: the size's)")
            ->type_name("N")
            ->check(decimalOf<unsigned>("--bits", 1, 32))
            ->needs(sizeOption())
            ->group(group);
    }
    CLI::Option* hex = nullptr;
    const auto hexOption = [&] {
        if (!hex) {
            hex = app.add_flag("--hex", output.hex, "Hexadecimal, two's complement, padded")
                      ->needs(sizeOption())
                      ->group(group);
        }
        return hex;
    };
    if (named.names("--hex"))
        hexOption();
    if (named.names("--hex-style")) {
        addOptional(app, "--hex-style", output.hexStyle, "STYLE",
                    "dollar ($FF), 0x (0xFF) or h (0FFh);\ndefault: the preset's", group)
            ->transform(wordOf("--hex-style", hexStyleChoices()))
            ->needs(hexOption());
    }
    CLI::Option* perLine = nullptr;
    if (named.names("--per-line")) {
        perLine = addOptional(app, "--per-line", output.perLine, "N",
                              "Numbers a line, 1 ... 1024 (default 8)", group)
                      ->check(decimalOf<std::size_t>("--per-line", minPerLine, maxPerLine))
                      ->needs(sizeOption());
    }
    CLI::Option* binary = nullptr;
    if (named.names("--binary")) {
        binary = app.add_flag_callback(
                        "--binary", [&output] { output.format = "bin"; },
                        "The raw bytes instead of text\n(as --format bin)")
                     ->needs(sizeOption())
                     ->group(group);
        for (CLI::Option* text : {directive, indent, label, header, hex, perLine, parts.format})
            excludeWhereAdded(binary, text);
    }
    if (named.names("--endian")) {
        addOptional(app, "--endian", output.byteOrder, "ORDER",
                    "big or little (default: the preset's)", group)
            ->transform(wordOf("--endian", byteOrderChoices()))
            ->needs(sizeOption());
    }

    const char* const images = "Memory images and wave files";
    if (named.names("--base")) {
        CLI::Option* base =
            app.add_option_function<std::string>(
                   "--base",
                   [&output](const std::string& text) {
                       std::uint64_t address = 0;
                       readAddress(text, address);
                       output.base = address;
                   },
                   "Load address: decimal or 0x hex\n(default 0; mem: a word address)")
                ->type_name("ADDRESS")
                ->check(oneOf(
                    "--base",
                    [](const std::string& text) {
                        std::uint64_t address = 0;
                        return readAddress(text, address);
                    },
                    "not an address: decimal or 0x hex, up to 0xFFFFFFFF"))
                ->needs(sizeOption())
                ->group(images);
        excludeWhereAdded(base, binary);
    }
    if (named.names("--record-bytes")) {
        CLI::Option* recordBytes =
            addOptional(app, "--record-bytes", output.recordBytes, "N",
                        "Data bytes a record, 1 ... 255\n(default 16)", images)
                ->check(decimalOf<std::size_t>("--record-bytes", 1, 255))
                ->needs(sizeOption());
        excludeWhereAdded(recordBytes, binary);
    }
    if (named.names("--rate")) {
        CLI::Option* rate = addOptional(app, "--rate", output.rate, "HZ",
                                        "The wave file's sample rate\n(default 44100)", images)
                                ->check(decimalOf<std::uint32_t>("--rate", 1, UINT32_MAX))
                                ->needs(sizeOption());
        excludeWhereAdded(rate, binary);
    }
    if (named.names("--wavetable")) {
        CLI::Option* wavetable =
            app.add_flag("--wavetable", output.wavetable,
                         "A clm chunk: the wave is one frame of a\nwavetable of COUNT samples")
                ->needs(sizeOption())
                ->group(images);
        excludeWhereAdded(wavetable, binary);
    }
}

// The command line, or the options of it the arguments name, writing into the steps, the
// command and its parts.
void addOptions(CLI::App& app, const NamedOptions& named, std::vector<WrittenStep>& written,
                Command& command, OutputParts& parts, std::span<const Format> formatTable) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", std::string(programName) + " " + TARVENNA_VERSION);
    addSteps(app, named, written);
    addOutputOptions(app, named, command, parts, formatTable);
}

// The words of the option's checks; CLI11 tells the end of its checks by throwing.
std::vector<std::string> checkedWords(CLI::Option& option) {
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
            return UsageError{formOption(output.form, output.doublePrecision) + ": --size " +
                              wholeSizeName(parts.sized.size) +
                              " holds whole numbers: use --form rounded or integer"};
        }
        output.size = parts.sized;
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

std::vector<OptionWords> commandOptions(std::span<const Format> formatTable) {
    CLI::App app(helpDescription(), programName);
    std::vector<WrittenStep> written;
    Command command;
    OutputParts parts;
    addOptions(app, NamedOptions(), written, command, parts, formatTable);

    std::vector<OptionWords> options;
    for (CLI::Option* option : app.get_options()) {
        OptionWords described;
        for (const std::string& name : option->get_snames())
            described.names.push_back("-" + name);
        for (const std::string& name : option->get_lnames())
            described.names.push_back("--" + name);
        if (option->get_type_size() != 0) {
            described.valueName = option->get_type_name();
            described.words = stepWords(option->get_name());
            for (std::string& word : checkedWords(*option))
                described.words.push_back(std::move(word));
        }
        options.push_back(std::move(described));
    }
    return options;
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
    // The precision is always written, so the line makes the same table under any default.
    const Precision precision = commandPrecision(command);
    add("--precision", choiceWord(precisionChoices(), precision));
    const Sweep sweep = commandSweep(command);
    if (sweep.angles != defaultAngles(precision))
        add("--angles", choiceWord(angleChoices(), sweep.angles));
    if (sweep.end != AngleEnd::Excluded)
        add("--end", choiceWord(endChoices(), sweep.end));
    const OutputOptions& output = command.output;
    if (output.doublePrecision)
        add("--form", doubleForm);
    else if (output.form != NumberForm::Rounded)
        add("--form", choiceWord(formChoices(), output.form));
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
    if (output.hexStyle)
        add("--hex-style", choiceWord(hexStyleChoices(), *output.hexStyle));
    if (output.perLine && *output.perLine != defaultPerLine)
        add("--per-line", std::to_string(*output.perLine));
    if (!output.label.empty())
        add("--label", output.label);
    if (output.format == "bin")
        arguments.emplace_back("--binary");
    else if (output.format != "text")
        add("--format", output.format);
    if (output.byteOrder)
        add("--endian", choiceWord(byteOrderChoices(), *output.byteOrder));
    if (output.base)
        add("--base", addressText(*output.base));
    if (output.recordBytes)
        add("--record-bytes", std::to_string(*output.recordBytes));
    if (output.rate)
        add("--rate", std::to_string(*output.rate));
    if (output.wavetable)
        arguments.emplace_back("--wavetable");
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

std::string formOption(NumberForm form, bool doublePrecision) {
    return "--form " + std::string(doublePrecision ? doubleForm : choiceWord(formChoices(), form));
}
