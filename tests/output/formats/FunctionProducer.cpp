// The output comes from the format's own row, called as the command line's pipeline calls it.
#include <algorithm>
#include <array>
#include <bit>
#include <sstream>
#include <vector>

#include "Producer.h"
#include "engine/MersenneRandomSource.h"
#include "engine/Workbench.h"
#include "output/CArrayFormat.h"
#include "output/MemoryInitFormats.h"
#include "output/NpyFormat.h"
#include "output/RomImageFormats.h"
#include "output/SizedBytes.h"
#include "output/WaveFormat.h"

namespace {

// The formats that produce() can find by name. It builds table C in a workbench, sizes it if
// asked, and hands the same values to the chosen row and to the reference, so a reader's result
// can be compared with bytes that never went through the format.
constexpr std::array rows{cArrayFormat,   cppArrayFormat, rustArrayFormat, memFormat,
                          membFormat,     mifFormat,      coeFormat,       vhdlFormat,
                          intelHexFormat, sRecordFormat,  waveFormat,      npyFormat};

// Cuts the text at its commas in the order START, END, COUNT, MIN, MAX. If the text ends early,
// the remaining fields keep their defaults; anything after a fifth comma is dropped.
SideFields fieldsOf(const std::string& sine) {
    std::istringstream in(sine);
    SideFields fields;
    for (std::string* field :
         {&fields.startAngle, &fields.endAngle, &fields.count, &fields.minValue, &fields.maxValue})
        std::getline(in, *field, ',');
    return fields;
}

// Shifting takes the lowest byte first whatever the host's byte order: 1.0 gives six zero bytes,
// then F0 and 3F.
std::string doubleBytes(std::span<const double> values) {
    std::string bytes;
    for (const double value : values) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (std::size_t k = 0; k < 8; ++k)
            bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    return bytes;
}

}  // namespace

Result produce(const TableRecipe& recipe, const OutputOptions& options, Produced& outProduced) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const Format& f) { return f.name == options.format; });
    if (row == rows.end())
        return Result::failure("no format " + options.format);
    MersenneRandomSource random(Reseed::KeepSequence, 1);
    Workbench bench(random);
    bench.start();
    // An empty message means success, so each further step runs only if the one before it worked,
    // and the first failure's message is what gets returned.
    Outcome made = bench.generate(Side::A, Generator::Sine, fieldsOf(recipe.sineA));
    if (made.message.empty() && !recipe.sineB.empty()) {
        made = bench.generate(Side::B, Generator::Sine, fieldsOf(recipe.sineB));
        if (made.message.empty())
            made = bench.combine(Combination::Mean);
    } else if (made.message.empty()) {
        // Without a second sine, C still has to be filled, because only C is read below.
        made = bench.copy(Side::A);
    }
    if (!made.message.empty())
        return Result::failure(made.message);
    // A view into the workbench's own storage, valid while bench lives. The count is capped at the
    // storage's size.
    const std::span<const double> values(
        bench.tableC().data(), std::min(valueCount(bench.paramsC().count), bench.tableC().size()));

    if (Result r = row->check(options); !r.ok)
        return r;
    // Declared outside the branch because the format input keeps a pointer to it until the write
    // is done. Without a size that pointer is null and the format has only the doubles.
    SizedTable whole;
    if (options.size) {
        if (Result r = makeSized(values, *options.size, whole); !r.ok)
            return r;
    }
    const FormatInput input{values, options.size ? &whole : nullptr, options};
    if (Result r = row->write(input, outProduced.output); !r.ok)
        return r;
    // Little endian even if the options ask for big endian, so a caller testing big endian has to
    // swap the bytes itself.
    outProduced.reference =
        options.size ? sizedBytes(whole, ByteOrder::Little) : doubleBytes(values);
    return Result::success();
}
