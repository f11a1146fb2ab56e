#pragma once

#include <string>
#include <vector>

#include "output/Format.h"

// One way out for C in the window's menus and save dialog: a row of the format table, the text
// format once as the window's own text and once for each assembler preset.
struct FormatEntry {
    std::string text;  // as the menu shows it
    const Format* row = nullptr;
    std::string preset;     // an assembler's, for the text format; empty for the window's text
    std::string extension;  // of the format's files, without the dot
};

// Every row of formats() in its order, the text format's presets after the window's text.
std::vector<FormatEntry> formatEntries();

// The window's own text: the text format with the window's option buttons.
bool isWindowText(const FormatEntry& entry);

// "C array (*.h)" as the save dialog lists it: the row's summary and the extension.
std::string fileFilter(const FormatEntry& entry);
