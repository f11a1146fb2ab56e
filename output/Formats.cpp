#include "output/Formats.h"

#include <array>

#include "output/BinaryFormat.h"
#include "output/TextFormat.h"

namespace {

constexpr std::array builtIn{
    Format{"text", "The window's text, or assembler source with --size", SizeNeed::Either, false,
           checkText, writeText},
    Format{"bin", "The raw bytes of the whole numbers (as --binary)", SizeNeed::Required, true,
           checkBinary, writeBinary},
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
