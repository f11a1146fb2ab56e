#pragma once

#include "output/OutputOptions.h"
#include "windows/FormatEntries.h"

// Words, signed once a value rounds below 0, until the user chooses otherwise.
inline SizeOptions defaultSize() {
    SizeOptions size;
    size.size = WholeSize::Word;
    return size;
}

// What the formats other than the window's own text are written with.
struct OutputSettings {
    std::optional<SizeOptions> size = defaultSize();
    // The order of most machines a table goes into now.
    ByteOrder byteOrder = ByteOrder::Little;
};

// The output options of an entry from the settings: the format, its preset, and of the settings
// only what the entry's row takes, so one choice serves every format.
OutputOptions settingsOptions(const FormatEntry& entry, const OutputSettings& settings);
