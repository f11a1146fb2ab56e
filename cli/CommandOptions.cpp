#include "cli/CommandOptions.h"

#include <cstdint>
#include <optional>

#include "cli/Choices.h"
#include "cli/HelpFormatter.h"
#include "cli/OptionChecks.h"
#include "cli/OptionWords.h"
#include "output/Render.h"
#include "output/assembler/AssemblerPresets.h"
#include "output/formats/CArrayFormat.h"
#include "output/formats/TextFormat.h"

namespace {

constexpr const char* sizeGroup = "Whole numbers of a size";
constexpr const char* imageGroup = "Memory images and wave files";

// Links two options that cannot go together, where both are in the parser.
void excludeWhereAdded(CLI::Option* option, CLI::Option* other) {
    if (other)
        option->excludes(other);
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

// Adds the options the arguments name, a group at a time. Text options come before --binary, so a
// clash names the text option first; the options that others need are added with the first that
// needs them.
struct OptionAdder {
    CLI::App& app;
    const NamedOptions& named;
    Command& command;
    OutputOptions& output;
    OutputParts& parts;
    std::span<const Format> formatTable;
    const std::vector<WrittenStep>& written;

    CLI::Option* headerOption() {
        if (!parts.header) {
            parts.header = app.add_flag("--header", command.header,
                                        "First a comment line: the command that\nremakes it")
                               ->group("Output");
        }
        return parts.header;
    }

    CLI::Option* sizeOption() {
        if (!parts.size) {
            parts.size = app.add_option("--size", parts.sized.size,
                                        "byte, word or long: whole numbers of\n8, 16, 32 bits")
                             ->type_name("SIZE")
                             ->transform(wordOf("--size", sizeChoices()))
                             ->group(sizeGroup);
        }
        return parts.size;
    }

    CLI::Option* hexOption() {
        if (!parts.hex) {
            parts.hex = app.add_flag("--hex", output.hex, "Hexadecimal, two's complement, padded")
                            ->needs(sizeOption())
                            ->group(sizeGroup);
        }
        return parts.hex;
    }

    // The precision and the angles of the steps.
    void addSweepOptions() {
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
        if (named.names("--frame-size")) {
            addOptional(app, "--frame-size", output.frameSize, "W",
                        "C as frames of W values, 1 ... 16777216;\nformulas read f, j, w, frames",
                        "Steps")
                ->transform(decimalOf<std::size_t>("--frame-size", 1, 16777216));
        }
    }

    // What C becomes and where it goes.
    void addOutputOptions() {
        if (named.names("--form")) {
            app.add_option_function<std::string>(
                   "--form",
                   [&output = output](const std::string& word) {
                       output.doublePrecision = word == doubleForm;
                       NumberForm form{};
                       readChoice(formChoices(), output.doublePrecision ? "float" : word, form);
                       output.form = form;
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
                app.add_option("--format", output.format,
                               "What C becomes (default text; see Formats)")
                    ->type_name("NAME")
                    ->check(oneOf(
                        "--format",
                        [formatTable = formatTable](const std::string& name) {
                            return findFormat(name, formatTable) != nullptr;
                        },
                        "use " + formatList(formatTable), wordLines(formatTable, &Format::name)))
                    ->group("Output");
        }
        if (named.names("--directive")) {
            parts.directive =
                addOptional(app, "--directive", output.directive, "TEXT",
                            "Starts each line, then a space\n(default DC.B, or by --size)",
                            "Output")
                    ->check(plainText("--directive"));
        }
        if (named.names("--indent")) {
            parts.indent =
                addOptional(app, "--indent", output.indent, "TEXT",
                            "Before each directive\n(default none, or the preset's)", "Output")
                    ->check(plainText("--indent"));
        }
        if (named.names("--label")) {
            parts.label = app.add_option("--label", output.label,
                                         "A label: a line with this name before\nthe data")
                              ->type_name("NAME")
                              ->check(oneOf("--label", isLabelName,
                                            "not a name: letters, digits and _, no digit first"))
                              ->group("Output");
        }
        if (named.names("--section")) {
            addOptional(app, "--section", output.section, "NAME",
                        "The linker section of a C, avr or C++\narray (default the compiler's)",
                        "Output")
                ->check(oneOf(
                    "--section", [](const std::string& name) { return isSectionName(name); },
                    "not a section name: letters, digits, . and _"));
        }
        if (named.names("--seed")) {
            // The first seeds the whole run; each later one reseeds before the step after it.
            app.add_option_function<std::uint32_t>(
                   "--seed",
                   [&command = command, &written = written](const std::uint32_t& seed) {
                       if (command.seed)
                           command.reseeds.push_back({written.size(), seed});
                       else
                           command.seed = seed;
                   },
                   "Random seed, 0 ... 4294967295\n(default: clock)")
                ->type_name("N")
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->trigger_on_parse()
                ->transform(decimalOf<std::uint32_t>("--seed", 0, UINT32_MAX))
                ->group("Output");
        }
        if (named.names("--header"))
            headerOption();
        if (named.names("--comment")) {
            addOptional(app, "--comment", output.comment, "TEXT",
                        "What starts the --header line\n(default ;, or the preset's)", "Output")
                ->check(plainText("--comment"))
                ->check(commentText())
                ->needs(headerOption());
        }
        CLI::Option* stats = nullptr;
        if (named.names("--stats")) {
            stats = app.add_flag("--stats", command.stats,
                                 "Afterwards a line of statistics on\nstandard error")
                        ->group("Output");
        }
        CLI::Option* destination = nullptr;
        if (named.names("-o,--output")) {
            destination = app.add_option("-o,--output", command.destination,
                                         "The file to replace\n(default -: standard output)")
                              ->type_name("FILE")
                              ->group("Output");
        }
        if (named.names("--check")) {
            CLI::Option* check =
                addOptional(app, "--check", command.check, "FILE",
                            "Compare the table with FILE, writing\nnothing (no steps: FILE's "
                            "--header)",
                            "Output");
            excludeWhereAdded(check, destination);
            excludeWhereAdded(check, stats);
        }
    }

    // Whole numbers of a size and their text.
    void addSizeOptions() {
        SizeOptions& sized = parts.sized;
        if (named.names("--size"))
            sizeOption();
        CLI::Option* isSigned = nullptr;
        if (named.names("--signed")) {
            isSigned = app.add_flag_callback(
                              "--signed", [&sized] { sized.signedness = Signedness::Signed; },
                              "Signed (default: when a number is\nbelow 0)")
                           ->needs(sizeOption())
                           ->group(sizeGroup);
        }
        if (named.names("--unsigned")) {
            CLI::Option* isUnsigned =
                app.add_flag_callback(
                       "--unsigned", [&sized] { sized.signedness = Signedness::Unsigned; },
                       "Unsigned, even with numbers below 0")
                    ->needs(sizeOption())
                    ->group(sizeGroup);
            excludeWhereAdded(isUnsigned, isSigned);
        }
        // Without --size only a float wave takes it, which the parse checks against the format.
        if (named.names("--overflow")) {
            parts.overflow = app.add_option("--overflow", sized.overflow,
                                            "A number beyond the size, or a float\nwave's -1 ... "
                                            "1: error (default),\nwrap or saturate")
                                 ->type_name("POLICY")
                                 ->transform(wordOf("--overflow", overflowChoices()))
                                 ->group(sizeGroup);
        }
        if (named.names("--round")) {
            app.add_option_function<int>(
                   "--round",
                   [&sized](const int& given) { sized.rounding = static_cast<Rounding>(given); },
                   "How values become whole: even\n(default), away, half-up, floor, ceil or trunc")
                ->type_name("HOW")
                ->transform(wordOf("--round", roundingChoices()))
                ->needs(sizeOption())
                ->group(sizeGroup);
        }
        if (named.names("--preset")) {
            parts.preset =
                app.add_option("--preset", output.preset,
                               "An assembler's syntax, or c, avr, cpp\nor rust (see Presets)")
                    ->type_name("NAME")
                    ->check(oneOf(
                        "--preset",
                        [formatTable = formatTable](const std::string& name) {
                            return findPreset(name) != nullptr || isFormatPreset(name, formatTable);
                        },
                        "use " + presetList(formatTable), presetWords(formatTable)))
                    ->group(sizeGroup);
        }
        if (named.names("--bits")) {
            app.add_option_function<unsigned>(
                   "--bits", [&sized](const unsigned& bits) { sized.bits = bits; },
                   "The numbers' width, 1 ... 32 within the\nsize (default: the size's)")
                ->type_name("N")
                ->transform(decimalOf<unsigned>("--bits", 1, 32))
                ->needs(sizeOption())
                ->group(sizeGroup);
        }
        if (named.names("--hex"))
            hexOption();
        if (named.names("--hex-style")) {
            addOptional(app, "--hex-style", output.hexStyle, "STYLE",
                        "dollar ($FF), 0x (0xFF) or h (0FFh);\ndefault: the preset's", sizeGroup)
                ->transform(wordOf("--hex-style", hexStyleChoices()))
                ->needs(hexOption());
        }
        if (named.names("--per-line")) {
            parts.perLine =
                addOptional(app, "--per-line", output.perLine, "N",
                            "Numbers a line, 1 ... 1024 (default 8)", sizeGroup)
                    ->transform(decimalOf<std::size_t>("--per-line", minPerLine, maxPerLine))
                    ->needs(sizeOption());
        }
        if (named.names("--binary")) {
            parts.binary = app.add_flag_callback(
                                  "--binary", [&output = output] { output.format = "bin"; },
                                  "The raw bytes instead of text\n(as --format bin)")
                               ->needs(sizeOption())
                               ->group(sizeGroup);
            for (CLI::Option* text : {parts.directive, parts.indent, parts.label, parts.header,
                                      parts.hex, parts.perLine, parts.format})
                excludeWhereAdded(parts.binary, text);
        }
        if (named.names("--split")) {
            app.add_option_function<std::string>(
                   "--split",
                   [&output = output](const std::string& list) {
                       readByteParts(list, output.split);
                   },
                   "Each number's bytes as tables of their\nown: lo,hi of words, b0,b1,b2,b3 of "
                   "longs")
                ->type_name("PARTS")
                ->check(oneOf(
                    "--split",
                    [](const std::string& list) {
                        std::vector<BytePart> parts;
                        return readByteParts(list, parts).ok;
                    },
                    "use lo,hi for words or b0,b1,b2,b3 for longs, each part once"))
                ->needs(sizeOption())
                ->group(sizeGroup);
        }
        if (named.names("--endian")) {
            addOptional(app, "--endian", output.byteOrder, "ORDER",
                        "big or little (default: the preset's)", sizeGroup)
                ->transform(wordOf("--endian", byteOrderChoices()))
                ->needs(sizeOption());
        }
    }

    // An address of the images, read as --header writes it back.
    void addAddress(const char* name, std::optional<std::uint64_t>& value, const char* help) {
        CLI::Option* address = app.add_option_function<std::string>(
                                      name,
                                      [&value](const std::string& text) {
                                          std::uint64_t read = 0;
                                          readAddress(text, read);
                                          value = read;
                                      },
                                      help)
                                   ->type_name("ADDRESS")
                                   ->check(oneOf(
                                       name,
                                       [](const std::string& text) {
                                           std::uint64_t read = 0;
                                           return readAddress(text, read);
                                       },
                                       "not an address: decimal or 0x hex, up to 0xFFFFFFFF"))
                                   ->needs(sizeOption())
                                   ->group(imageGroup);
        excludeWhereAdded(address, parts.binary);
    }

    // Memory images and wave files.
    void addImageOptions() {
        if (named.names("--base")) {
            addAddress("--base", output.base,
                       "Load address: decimal or 0x hex\n(default 0; mem: a word address)");
        }
        if (named.names("--entry")) {
            addAddress("--entry", output.entry,
                       "Start address: decimal or 0x hex\n(ihex and srec; default none)");
        }
        if (named.names("--record-bytes")) {
            CLI::Option* recordBytes =
                addOptional(app, "--record-bytes", output.recordBytes, "N",
                            "Data bytes a record, 1 ... 255\n(default 16)", imageGroup)
                    ->transform(decimalOf<std::size_t>("--record-bytes", 1, 255))
                    ->needs(sizeOption());
            excludeWhereAdded(recordBytes, parts.binary);
        }
        if (named.names("--rate")) {
            CLI::Option* rate =
                addOptional(app, "--rate", output.rate, "HZ",
                            "The wave file's sample rate\n(default 44100)", imageGroup)
                    ->transform(decimalOf<std::uint32_t>("--rate", 1, UINT32_MAX));
            excludeWhereAdded(rate, parts.binary);
        }
        if (named.names("--wavetable")) {
            CLI::Option* wavetable =
                app.add_flag("--wavetable", output.wavetable,
                             "A clm chunk: the wave is one frame of a\nwavetable of COUNT samples")
                    ->group(imageGroup);
            excludeWhereAdded(wavetable, parts.binary);
        }
    }
};

}  // namespace

bool given(const CLI::Option* option) {
    return option && option->count() > 0;
}

void addOptions(CLI::App& app, const NamedOptions& named, std::vector<WrittenStep>& written,
                Command& command, OutputParts& parts, std::span<const Format> formatTable) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", std::string(programName) + " " + TARVENNA_VERSION);
    addSteps(app, named, written);
    OptionAdder adder{app, named, command, command.output, parts, formatTable, written};
    adder.addSweepOptions();
    adder.addOutputOptions();
    adder.addSizeOptions();
    adder.addImageOptions();
}
