#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Command.h"
#include "cli/ExitStatus.h"
#include "cli/Header.h"
#include "cli/PlainText.h"
#include "cli/Run.h"
#include "engine/NumberServices.h"
#include "fuzz/Checks.h"
#include "fuzz/command/FormatsReached.h"
#include "output/PieceSink.h"

namespace {

// Counts above this are lowered to it, so that every run stays fast; larger counts only repeat
// the same loops.
constexpr double countLimit = 4096;

// The fuzzer's bytes as the arguments after the program's name, one between each two NUL bytes;
// any other byte, a line feed or an escape among them, stays in its argument.
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"tarvenna-table"};
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(std::move(argument));
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    if (size > 0)
        arguments.push_back(std::move(argument));
    return arguments;
}

ParsedCommand parse(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return parseCommand(static_cast<int>(argv.size()), argv.data());
}

// The characters of a text decoded as UTF-8, each checked: false at a byte outside well-formed
// UTF-8, and false where allowed says no to a character, C1 controls (U+0080 ... U+009F) included.
template <class Allowed>
bool everyCharacter(std::string_view text, Allowed allowed) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || at + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t shortest = length == 1   ? 0
                                       : length == 2 ? 0x80
                                       : length == 3 ? 0x800
                                                     : 0x10000;
        if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            !allowed(code))
            return false;
        at += length;
    }
    return true;
}

bool isControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A message leaves as one line that a terminal shows and never obeys.
void requireShowable(const std::string& message) {
    require(!message.empty(), "a message");
    require(
        everyCharacter(messageLine(message), [](std::uint32_t code) { return !isControl(code); }),
        "a message of UTF-8 without control characters");
}

// The output kept in memory, so that nothing is written anywhere.
class TextSink : public PieceSink {
public:
    bool start() override { return true; }
    bool take(std::string_view piece) override {
        text.append(piece);
        return true;
    }
    std::string text;
};

// No text an argument gives reaches the output with a control character but tab and line feed.
void requirePlainText(const std::string& text) {
    require(everyCharacter(text,
                           [](std::uint32_t code) {
                               return code == '\n' || code == '\t' || !isControl(code);
                           }),
            "text output of UTF-8 without control characters");
}

void lowerCounts(Command& command) {
    for (Step& step : command.steps) {
        if (auto* generate = std::get_if<GenerateStep>(&step.action)) {
            std::string& count = generate->fields.count;
            if (isNumeric(count) && numericValue(count) > countLimit)
                count = "4096";
        }
    }
}

// Set, the run counts the formats its inputs render and prints the counts as it ends; a format
// that no input reached fails it, so that a corpus shows it reaches every writer.
constexpr const char* formatsReachedVariable = "TARVENNA_FUZZ_FORMATS";
FormatsReached* reached = nullptr;

void reportFormatsReached() {
    std::fputs(reached->report().c_str(), stdout);
    std::fflush(stdout);
    if (!reached->all())
        std::_Exit(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv(formatsReachedVariable) != nullptr) {
        static FormatsReached counts(formats());
        reached = &counts;
        std::atexit(reportFormatsReached);
    }
    return 0;
}

// One command line per input: parsed, and when it parses, its header's arguments parsed back to
// themselves, then its steps run and its output rendered into memory; nothing is written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedCommand parsed = parse(argumentsOf(data, size));
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        requireShowable(usage->message);
        return 0;
    }
    if (const auto* printout = std::get_if<Printout>(&parsed)) {
        require(!printout->text.empty(), "help or version text");
        return 0;
    }
    Command command = std::get<Command>(parsed);
    const std::uint32_t seed = command.seed.value_or(0);

    const std::vector<std::string> remade = commandArguments(command, seed);
    const ParsedCommand again = parse(remade);
    require(std::holds_alternative<Command>(again), "the header's arguments parse");
    require(commandArguments(std::get<Command>(again), seed) == remade,
            "the header's arguments parse back to themselves");

    lowerCounts(command);
    TextSink text;
    const RunEnd end = renderCommand(command, seed, formats(), text);
    require(end.status == exitSuccess || end.status == exitUsage || end.status == exitBudgetSpent,
            "an exit status of the steps and the rendering");
    if (end.status != exitSuccess) {
        requireShowable(end.message);
        return 0;
    }
    const Format* format = findFormat(command.output.format, formats());
    require(format != nullptr, "the format of a parsed command");
    if (reached != nullptr)
        reached->count(format->name);
    if (!format->binary)
        requirePlainText(text.text);
    return 0;
}
