#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "output/OutputOptions.h"
#include "windows/FormatEntries.h"

// Words, signed once a value rounds below 0, until the user chooses otherwise.
inline SizeOptions defaultSize() {
    SizeOptions size;
    size.size = WholeSize::Word;
    return size;
}

// What the formats other than the window's own text are written with, as "Output Options..."
// chooses it; an empty choice takes the format's default.
struct OutputSettings {
    // The format "Copy Command Line" writes, whose fields the dialog opens.
    std::string format = "Window Text";
    std::optional<SizeOptions> size = defaultSize();
    // The order of most machines a table goes into now.
    ByteOrder byteOrder = ByteOrder::Little;
    std::string label;
    std::optional<std::size_t> perLine;
    bool hex = false;
    std::optional<HexStyle> hexStyle;
    std::optional<std::uint64_t> base;
    std::optional<std::size_t> recordBytes;
    std::optional<std::uint32_t> rate;
    bool wavetable = false;

    bool operator==(const OutputSettings&) const = default;
};

// Whether the entry's row takes a size, and each option of the settings.
bool takesSize(const FormatEntry& entry);
bool takes(const FormatEntry& entry, OutputOption option);

// The output options of an entry from the settings: the format, its preset, and of the settings
// only what the entry's row takes, so one choice serves every format.
OutputOptions settingsOptions(const FormatEntry& entry, const OutputSettings& settings);
