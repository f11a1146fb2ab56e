#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "output/files/ExportServices.h"

// What a scripted message box was asked to show.
struct MessageCall {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    MessageAnswer defaultButton;
};

// What a scripted save dialog was given.
struct DialogCall {
    std::string filter;
    int filterIndex;
};

// The lines of an exported text, without their line feeds.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
