#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Result.h"
#include "output/files/ExportServices.h"

// Renders table C with the options as they stand into text; a failure carries its message and
// leaves text as it was.
using TextBuilder = std::function<Result(std::string& text)>;

// Writes outText and a carriage return and line feed into Filename, asking before it
// overwrites; any failure is reported in a message box.
void Closefile(ExportServices& services, const std::string& Filename, const std::string& outText);

// Save To File: nothing while readyC is 0; else the text is built into outText, the save dialog
// shows, then Closefile writes outText under the name it returned; cancelling ends quietly. A
// text that cannot be built is handed back, for the error window.
Result saveToFile(ExportServices& services, std::int16_t readyC, const TextBuilder& buildText,
                  std::string& outText, std::string& saveName);

// Save To Clipboard: nothing while readyC is 0; else the text is built into outText, then put
// onto the clipboard.
Result saveToClipboard(ExportServices& services, std::int16_t readyC, const TextBuilder& buildText,
                       std::string& outText);
