#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Result.h"
#include "output/ExportServices.h"

// Rebuilds outText from table C and the options as they stand; a failure carries its message.
using TextBuilder = std::function<Result()>;

// Writes outText and a carriage return and line feed into Filename, asking before it
// overwrites; any failure is reported in a message box.
void Closefile(ExportServices& services, const std::string& Filename, const std::string& outText);

// Save To File: nothing while readyC is 0; else makefile, the save dialog, then Closefile with
// the name it returned. outText is read after makefile has rebuilt it; cancelling ends quietly.
// A text that cannot be built is handed back, for the error window.
Result saveToFile(ExportServices& services, std::int16_t readyC, const TextBuilder& makefile,
                  const std::string& outText, std::string& saveName);

// Save To Clipboard: nothing while readyC is 0; else makefile, then outText onto the clipboard.
Result saveToClipboard(ExportServices& services, std::int16_t readyC, const TextBuilder& makefile,
                       const std::string& outText);
