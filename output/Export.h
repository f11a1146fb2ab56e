#pragma once

#include <string>

#include "windows/Services.h"

// Writes outText and a carriage return and line feed into Filename, asking before it
// overwrites; any failure is reported in a message box.
void Closefile(Services& services, const std::string& Filename, const std::string& outText);

// The save dialog, then Closefile with the name it returned; cancelling ends it quietly.
void saveToFile(Services& services, const std::string& outText, std::string& saveName);

// Places outText on the clipboard.
void saveToClipboard(Services& services, const std::string& outText);
