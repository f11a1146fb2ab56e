#include "windows/FormatEntries.h"

#include <array>
#include <string_view>

#include "output/Formats.h"
#include "output/assembler/AssemblerPresets.h"

namespace {

struct Extension {
    std::string_view format;
    std::string_view extension;
};

// The formats whose files do not end in the format's own name.
constexpr std::array<Extension, 6> extensions{{
    {"c", "h"},
    {"cpp", "hpp"},
    {"rust", "rs"},
    {"memb", "mem"},
    {"vhdl", "vhd"},
    {"ihex", "hex"},
}};

std::string extensionOf(std::string_view format) {
    for (const Extension& known : extensions) {
        if (known.format == format)
            return std::string(known.extension);
    }
    return std::string(format);
}

}  // namespace

std::vector<FormatEntry> formatEntries() {
    std::vector<FormatEntry> entries;
    for (const Format& row : formats()) {
        if (row.name != "text") {
            entries.push_back({std::string(row.name), &row, "", extensionOf(row.name)});
            continue;
        }
        entries.push_back({"Window Text", &row, "", "txt"});
        for (const AssemblerSyntax& preset : assemblerPresets())
            entries.push_back({std::string(preset.name), &row, std::string(preset.name), "s"});
    }
    return entries;
}

bool isWindowText(const FormatEntry& entry) {
    return entry.row->name == "text" && entry.preset.empty();
}

std::string fileFilter(const FormatEntry& entry) {
    const std::string description =
        entry.preset.empty() ? std::string(entry.row->summary) : entry.preset + " assembler source";
    return entry.text + ": " + description + " (*." + entry.extension + ")";
}
