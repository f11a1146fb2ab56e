#include "output/Formats.h"

#include <array>

#include "output/BinaryFormat.h"
#include "output/CArrayFormat.h"
#include "output/MemoryInitFormats.h"
#include "output/NpyFormat.h"
#include "output/RomImageFormats.h"
#include "output/TextFormat.h"
#include "output/WaveFormat.h"

namespace {

constexpr std::array builtIn{
    Format{"text",
           "the window's text, or assembler source with --size",
           SizeNeed::Either,
           false,
           {OutputOption::Preset, OutputOption::Directive, OutputOption::Indent,
            OutputOption::Label, OutputOption::Header, OutputOption::Comment, OutputOption::Hex,
            OutputOption::HexStyle, OutputOption::PerLine},
           checkText,
           writeText,
           writeTextPieces},
    Format{"bin",
           "the raw bytes of the whole numbers (as --binary)",
           SizeNeed::Required,
           true,
           {OutputOption::Preset, OutputOption::ByteOrder},
           checkBinary,
           nullptr,
           writeBinaryPieces},
    cArrayFormat,
    cppArrayFormat,
    rustArrayFormat,
    memFormat,
    membFormat,
    mifFormat,
    coeFormat,
    vhdlFormat,
    intelHexFormat,
    sRecordFormat,
    waveFormat,
    npyFormat,
};

}  // namespace

std::span<const Format> formats() {
    return builtIn;
}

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
        if (i > 0)
            list += i + 1 == table.size() ? " or " : ", ";
        list += table[i].name;
    }
    return list;
}
