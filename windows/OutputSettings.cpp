#include "windows/OutputSettings.h"

// The window's own text takes its options from the window's buttons alone.
bool takesSize(const FormatEntry& entry) {
    return !isWindowText(entry) && entry.row->size != SizeNeed::Refused;
}

bool takes(const FormatEntry& entry, OutputOption option) {
    return !isWindowText(entry) && entry.row->takes.has(option);
}

OutputOptions settingsOptions(const FormatEntry& entry, const OutputSettings& settings) {
    OutputOptions options;
    options.format = std::string(entry.row->name);
    options.preset = entry.preset;
    if (takesSize(entry))
        options.size = settings.size;
    if (takes(entry, OutputOption::ByteOrder))
        options.byteOrder = settings.byteOrder;
    if (takes(entry, OutputOption::Label))
        options.label = settings.label;
    if (takes(entry, OutputOption::PerLine))
        options.perLine = settings.perLine;
    if (takes(entry, OutputOption::Hex))
        options.hex = settings.hex;
    if (takes(entry, OutputOption::HexStyle))
        options.hexStyle = settings.hexStyle;
    if (takes(entry, OutputOption::Base))
        options.base = settings.base;
    if (takes(entry, OutputOption::RecordBytes))
        options.recordBytes = settings.recordBytes;
    if (takes(entry, OutputOption::Rate))
        options.rate = settings.rate;
    if (takes(entry, OutputOption::Wavetable))
        options.wavetable = settings.wavetable;
    return options;
}
