#include "cli/Command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* programName = "tarvenna-table";

struct FormName {
    std::string_view name;
    NumberForm form;
};

// In the order of the window's Option1 buttons.
constexpr std::array<FormName, 4> formNames{{
    {"rounded", NumberForm::Rounded},
    {"integer", NumberForm::Integer},
    {"float", NumberForm::FloatingPoint},
    {"short", NumberForm::ShortFloat},
}};

constexpr const char* description =
    "tarvenna-table makes one of Tarvenna's tables of numbers for assembly-language source, as\n"
    "the window makes it, and writes the window's text of table C to standard output or a file.";

constexpr const char* footer = R"(The steps:
  Steps run in the order given and may be repeated. Each is one button of the window, with
  its checks, its messages and its numbers:
    --a GEN:START,END,COUNT,MIN,MAX   "Sine" (sine), "RND" (rnd) or "True RND" (true-rnd) of
                                      table A from the texts of its five fields: start angle,
                                      end angle, number of values, min and max
    --b GEN:START,END,COUNT,MIN,MAX   the same for table B
    --c a, --c b                      "A" and "B": C becomes a copy of A or B
    --c a+b, a-b, b-a, a+b/2, mix     "A+B", "A-B", "B-A", "A+B/2" and "MIX" of A and B into C
    --to-a, --to-b                    "<- A" and "B ->": A or B becomes a copy of C
  The five texts are read as the window reads its fields: a text that is not a number keeps
  the table's last value (zeros at first), and any text may be empty (sine:0,359,,0,63).
  A step that needs a table no earlier step made (--c a before any --a, --c a+b before
  both --a and --b, --to-a before any --c) is refused.

The text:
  The text of table C as the last step left it, exactly the window's "Save To Clipboard" text
  for the same form and directive, ending with one line feed. Lines hold the directive, a
  space and up to eight numbers. --seed seeds one generator for the whole run (each random
  step draws on where the last one stopped); without it the seed comes from the clock, and
  --header shows it. -o is never written into the --header line.

Exit status:
  0  the text was written
  1  it could not be written (the reason follows); an existing file is left as it was
  2  a usage error, a refused step (with the window's message), no table C, or a value of C
     that the number form cannot hold
  3  a true-rnd step spent its repeat budget before it placed every value

Examples:
  tarvenna-table --a sine:0,359,256,0,63 --c a -o sine.inc
  tarvenna-table --a sine:0,359,64,-100,100 --b rnd:0,0,64,-8,8 --c a+b --form short
  tarvenna-table --seed 1997 --a true-rnd:0,0,64,0,256 --c a --directive dc.w --header)";

// Decimal digits only, so "0x10", "010" or "-1" are never read another way.
bool readSeed(const std::string& text, std::uint32_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc{} && end == text.data() + text.size();
}

bool readForm(const std::string& text, NumberForm& form) {
    for (const FormName& f : formNames) {
        if (f.name == text) {
            form = f.form;
            return true;
        }
    }
    return false;
}

std::string_view formName(NumberForm form) {
    for (const FormName& f : formNames) {
        if (f.form == form)
            return f.name;
    }
    return formNames[0].name;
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

// A line break in an argument would end the comment line before the command does.
bool fitsOneLine(const Command& command) {
    for (const std::string& argument : commandArguments(command, 0)) {
        if (argument.find_first_of("\r\n") != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace

ParsedCommand parseCommand(int argc, const char* const* argv) {
    CLI::App app(description, programName);
    app.set_version_flag("--version", std::string(programName) + " " + TARVENNA_VERSION);
    app.footer(footer);

    std::vector<WrittenStep> written;
    addSteps(app, written);
    std::string form;
    std::string seed;
    Command command;
    OutputOptions& output = command.output;
    CLI::Option* formGiven =
        app.add_option("--form", form, "rounded (default), integer, float or short")
            ->type_name("FORM")
            ->group("Output");
    app.add_option("--directive", output.directive, "Starts each line, then a space (default DC.B)")
        ->type_name("TEXT")
        ->group("Output");
    CLI::Option* seedGiven =
        app.add_option("--seed", seed, "Random seed, 0 ... 4294967295 (default: clock)")
            ->type_name("N")
            ->group("Output");
    CLI::Option* header =
        app.add_flag("--header", output.header, "First a comment line: the command that remakes it")
            ->group("Output");
    app.add_option("--comment", output.comment, "What starts the --header line (default ;)")
        ->type_name("TEXT")
        ->needs(header)
        ->group("Output");
    app.add_option("-o,--output", output.destination,
                   "The file to replace (default -: standard output)")
        ->type_name("FILE")
        ->group("Output");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printout{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Printout{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return UsageError{error.what()};
    }

    for (const WrittenStep& w : written) {
        Step step;
        if (Result r = readStep(w, step); !r.ok)
            return UsageError{step.written() + ": " + r.message};
        command.steps.push_back(std::move(step));
    }
    if (formGiven->count() > 0 && !readForm(form, output.form))
        return UsageError{"--form " + form + ": use rounded, integer, float or short"};
    if (seedGiven->count() > 0) {
        std::uint32_t value = 0;
        if (!readSeed(seed, value))
            return UsageError{"--seed " + seed + ": not a whole number from 0 to 4294967295"};
        command.seed = value;
    }
    if (output.header && !fitsOneLine(command))
        return UsageError{"--header: an argument holds a line break, which ends the comment line"};
    return command;
}

std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed) {
    std::vector<std::string> arguments{programName};
    bool random = false;
    for (const Step& step : command.steps) {
        arguments.push_back(step.option);
        if (!step.value.empty())
            arguments.push_back(step.value);
        random = random || drawsRandom(step);
    }
    const OutputOptions defaults;
    const OutputOptions& output = command.output;
    if (output.form != defaults.form)
        arguments.insert(arguments.end(), {"--form", std::string(formName(output.form))});
    if (output.directive != defaults.directive)
        arguments.insert(arguments.end(), {"--directive", output.directive});
    if (random || command.seed)
        arguments.insert(arguments.end(), {"--seed", std::to_string(seed)});
    if (output.header)
        arguments.emplace_back("--header");
    if (output.comment != defaults.comment)
        arguments.insert(arguments.end(), {"--comment", output.comment});
    return arguments;
}

std::string formOption(NumberForm form) {
    return "--form " + std::string(formName(form));
}
