#include "output/Formats.h"

#include <array>

#include "output/formats/BinaryFormat.h"
#include "output/formats/CArrayFormat.h"
#include "output/formats/MemoryInitFormats.h"
#include "output/formats/NpyFormat.h"
#include "output/formats/NumberListFormats.h"
#include "output/formats/RomImageFormats.h"
#include "output/formats/TextFormat.h"
#include "output/formats/WaveFormat.h"

namespace {

constexpr std::array builtIn{
    textFormat,     binaryFormat,  cArrayFormat, avrArrayFormat, cppArrayFormat, rustArrayFormat,
    memFormat,      membFormat,    mifFormat,    coeFormat,      vhdlFormat,     vhdl93Format,
    intelHexFormat, sRecordFormat, waveFormat,   npyFormat,      csvFormat,      listFormat,
};

}  // namespace

std::span<const Format> formats() {
    return builtIn;
}

// The name must match exactly, case included, and the pointer leads into the caller's table.
const Format* findFormat(std::string_view name, std::span<const Format> table) {
    for (const Format& format : table) {
        if (format.name == name)
            return &format;
    }
    return nullptr;
}

std::string formatList(std::span<const Format> table) {
    std::string list;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Three names give "text, bin or mem"; a single name gets no separator.
        if (i > 0)
            list += i + 1 == table.size() ? " or " : ", ";
        list += table[i].name;
    }
    return list;
}
