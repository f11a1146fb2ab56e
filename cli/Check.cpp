#include "cli/Check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/PlainText.h"
#include "cli/ShellWords.h"
#include "output/JoiningSink.h"

namespace {

// A table's line is shown longer than other texts: the difference may lie far into it.
constexpr std::size_t shownLineLength = 72;

Result readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return Result::failure("cannot read " + path + ": " + std::strerror(errno));
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0)
        return Result::failure("cannot read " + path + ": " + std::strerror(error));
    return Result::success();
}

// The command of the file's first line: a comment, a space, then our program's name and its
// arguments as the --header line quotes them.
Result headerLineCommand(const std::string& path, std::string_view text,
                         std::span<const Format> formatTable, Command& command) {
    const std::string_view line = text.substr(0, text.find('\n'));
    const std::string name = std::string(" ") + programName;
    const std::size_t at = line.find(name);
    const std::size_t after = at == std::string_view::npos ? line.size() : at + name.size();
    if (at == std::string_view::npos || (after < line.size() && line[after] != ' ')) {
        return Result::failure(path + ": its first line is no " + programName +
                               " --header line: give the table's command");
    }
    std::vector<std::string> words;
    if (Result r = readShellWords(line.substr(after), words); !r.ok)
        return Result::failure(path + ": its --header line has " + r.message);
    words.insert(words.begin(), programName);
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const ParsedCommand parsed =
        parseCommand(static_cast<int>(argv.size()), argv.data(), formatTable);
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return Result::failure(path + ": its --header line: " + usage->message);
    const Command* read = std::get_if<Command>(&parsed);
    if (read == nullptr || read->steps.empty() || read->check) {
        return Result::failure(path +
                               ": its --header line names no table: give the table's "
                               "command");
    }
    command = *read;
    return Result::success();
}

// The byte at an offset, or the end there.
std::string byteAt(std::string_view bytes, std::size_t offset) {
    if (offset >= bytes.size())
        return "its end";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(bytes[offset]));
    return hex;
}

std::string binaryDifference(std::string_view made, std::string_view file) {
    std::size_t offset = 0;
    while (offset < made.size() && offset < file.size() && made[offset] == file[offset])
        ++offset;
    return "byte " + std::to_string(offset) + ": the table has " + byteAt(made, offset) +
           ", the file " + byteAt(file, offset);
}

// The line that starts at an offset, quoted, or the end there.
std::string lineAt(std::string_view text, std::size_t start) {
    if (start >= text.size())
        return "its end";
    const std::string_view line = text.substr(start, text.find('\n', start) - start);
    return "\"" + shownText(line, shownLineLength) + "\"";
}

std::string textDifference(std::string_view made, std::string_view file) {
    std::size_t lineStart = 0;
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < made.size() && i < file.size() && made[i] == file[i]; ++i) {
        if (made[i] == '\n') {
            lineStart = i + 1;
            ++lineNumber;
        }
    }
    return "line " + std::to_string(lineNumber) + ": the table has " + lineAt(made, lineStart) +
           ", the file " + lineAt(file, lineStart);
}

}  // namespace

RunEnd runCheck(const Command& command, std::uint32_t seed, std::span<const Format> formatTable) {
    const std::string& path = *command.check;
    std::string file;
    if (Result r = readWholeFile(path, file); !r.ok)
        return {exitUsage, r.message};
    Command described = command;
    if (command.steps.empty()) {
        if (Result r = headerLineCommand(path, file, formatTable, described); !r.ok)
            return {exitUsage, r.message};
    }
    JoiningSink made;
    if (RunEnd end = renderCommand(described, described.seed.value_or(seed), formatTable, made);
        end.status != exitSuccess)
        return end;
    if (made.text == file)
        return {};
    const Format* format = findFormat(described.output.format, formatTable);
    const bool binary = format != nullptr && format->binary;
    return {exitDiffers,
            path + " differs at " +
                (binary ? binaryDifference(made.text, file) : textDifference(made.text, file))};
}
