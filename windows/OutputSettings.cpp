#include "windows/OutputSettings.h"

OutputOptions settingsOptions(const FormatEntry& entry, const OutputSettings& settings) {
    OutputOptions options;
    options.format = std::string(entry.row->name);
    options.preset = entry.preset;
    if (entry.row->size != SizeNeed::Refused)
        options.size = settings.size;
    if (entry.row->takes.has(OutputOption::ByteOrder))
        options.byteOrder = settings.byteOrder;
    return options;
}
