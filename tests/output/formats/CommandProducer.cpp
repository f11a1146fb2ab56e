// The output comes from the real tarvenna-table, as a Makefile would run it, its pieces made on
// five threads; the reference from its --binary --endian little for whole numbers, made on one
// thread so that a fault of the threads shows against it, and for C's values from the workbench
// in double.
#include <algorithm>
#include <bit>
#include <map>
#include <sstream>
#include <vector>

#include "Producer.h"
#include "cli/RunProgram.h"
#include "engine/MersenneRandomSource.h"
#include "engine/Workbench.h"
#include "output/numbers/WholeNumbers.h"

namespace {

using Arguments = std::vector<std::string>;

// The choice between A alone and a+b/2 must match the one between copy and Mean in valueBytes,
// because the output is checked against those values.
Arguments stepArguments(const TableRecipe& recipe) {
    Arguments arguments{"--a", "sine:" + recipe.sineA};
    if (recipe.sineB.empty())
        arguments.insert(arguments.end(), {"--c", "a"});
    else
        arguments.insert(arguments.end(), {"--b", "sine:" + recipe.sineB, "--c", "a+b/2"});
    return arguments;
}

const char* policyWord(Overflow overflow) {
    static constexpr const char* policies[] = {"error", "wrap", "saturate"};
    return policies[static_cast<int>(overflow)];
}

void addSize(const SizeOptions& sized, Arguments& arguments) {
    static constexpr const char* sizes[] = {"byte", "word", "long"};
    arguments.insert(arguments.end(), {"--size", sizes[static_cast<int>(sized.size)], "--overflow",
                                       policyWord(sized.overflow)});
    if (sized.signedness)
        arguments.emplace_back(*sized.signedness == Signedness::Signed ? "--signed" : "--unsigned");
    if (sized.bits)
        arguments.insert(arguments.end(), {"--bits", std::to_string(*sized.bits)});
}

const char* formWord(const OutputOptions& options) {
    if (options.doublePrecision)
        return "double";
    static constexpr const char* forms[] = {"rounded", "integer", "float", "short"};
    return forms[static_cast<int>(*options.form)];
}

// For example, 49152 becomes 0xc000.
std::string hexAddress(std::uint64_t address) {
    std::ostringstream text;
    text << "0x" << std::hex << address;
    return text.str();
}

// The arguments that ask for the options; the arrays by their preset word.
Arguments outputArguments(const OutputOptions& options) {
    Arguments arguments;
    const bool array = options.format == "c" || options.format == "avr" ||
                       options.format == "cpp" || options.format == "rust";
    arguments.insert(arguments.end(), {array ? "--preset" : "--format", options.format});
    if (options.form)
        arguments.insert(arguments.end(), {"--form", formWord(options)});
    if (options.size)
        addSize(*options.size, arguments);
    if (options.hex)
        arguments.emplace_back("--hex");
    if (options.perLine)
        arguments.insert(arguments.end(), {"--per-line", std::to_string(*options.perLine)});
    if (options.indent)
        arguments.insert(arguments.end(), {"--indent", *options.indent});
    if (!options.label.empty())
        arguments.insert(arguments.end(), {"--label", options.label});
    if (options.section)
        arguments.insert(arguments.end(), {"--section", *options.section});
    if (!options.header.empty())
        arguments.emplace_back("--header");
    if (options.byteOrder)
        arguments.insert(arguments.end(),
                         {"--endian", *options.byteOrder == ByteOrder::Big ? "big" : "little"});
    if (options.base)
        arguments.insert(arguments.end(), {"--base", hexAddress(*options.base)});
    if (options.entry)
        arguments.insert(arguments.end(), {"--entry", hexAddress(*options.entry)});
    if (options.recordBytes)
        arguments.insert(arguments.end(), {"--record-bytes", std::to_string(*options.recordBytes)});
    if (options.rate)
        arguments.insert(arguments.end(), {"--rate", std::to_string(*options.rate)});
    if (options.wavetable)
        arguments.emplace_back("--wavetable");
    if (options.overflow)
        arguments.insert(arguments.end(), {"--overflow", policyWord(*options.overflow)});
    return arguments;
}

// Runs tarvenna-table with the work of large tables shared by `threads` threads.
Result run(const Arguments& arguments, const char* threads, std::string& out) {
    // A TARVENNA_THREADS from the caller's environment is removed before the new one is added.
    // With two entries it would be unclear which of them the program reads.
    RunSetup setup;
    setup.environment = runprogram::environmentFor({});
    std::erase_if(*setup.environment, [](const std::string& variable) {
        return variable.starts_with("TARVENNA_THREADS=");
    });
    setup.environment->push_back(std::string("TARVENNA_THREADS=") + threads);
    ProgramRun made = runTable(arguments, setup);
    // Any text on standard error counts as a failure, even with exit status 0, so an unexpected
    // warning fails the check too. out is left as it was in that case.
    if (made.status != 0 || !made.err.empty()) {
        std::string command = "tarvenna-table";
        for (const std::string& argument : arguments)
            command += " " + argument;
        return Result::failure(command + ": exit " + std::to_string(made.status) + ": " + made.err);
    }
    out = std::move(made.out);
    return Result::success();
}

// The same table's bytes, once for each table and size: the checks share them.
Result wholeBytes(const TableRecipe& recipe, const SizeOptions& sized, std::string& out) {
    // Keyed by the complete argument list and kept until the process ends. Format, label and line
    // length are not in the key, so every format of one table and size finds the same entry.
    static std::map<Arguments, std::string> made;
    Arguments arguments = stepArguments(recipe);
    addSize(sized, arguments);
    // The reference is little-endian whatever byte order the options ask of the output.
    arguments.insert(arguments.end(), {"--binary", "--endian", "little"});
    if (const auto found = made.find(arguments); found != made.end()) {
        out = found->second;
        return Result::success();
    }
    // A failed run is not stored, so the next call tries again.
    if (Result r = run(arguments, "1", out); !r.ok)
        return r;
    made.emplace(arguments, out);
    return Result::success();
}

// Splits at commas in the fixed order start angle, end angle, count, lowest, highest:
// "0,359,37,-3.3,1000.7" gives the count "37".
SideFields fieldsOf(const std::string& sine) {
    std::istringstream in(sine);
    SideFields fields;
    for (std::string* field :
         {&fields.startAngle, &fields.endAngle, &fields.count, &fields.minValue, &fields.maxValue})
        std::getline(in, *field, ',');
    return fields;
}

// C's values as the workbench makes them in double, the arithmetic of every format but the
// window's text, each as a little-endian double.
Result valueBytes(const TableRecipe& recipe, std::string& out) {
    MersenneRandomSource random(Reseed::KeepSequence, 1);
    DoubleWorkbench bench(random);
    bench.start();
    bench.setSweep({SineAngles::Exact});
    Outcome made = bench.generate(Side::A, Generator::Sine, fieldsOf(recipe.sineA));
    if (made.message.empty() && !recipe.sineB.empty()) {
        made = bench.generate(Side::B, Generator::Sine, fieldsOf(recipe.sineB));
        if (made.message.empty())
            made = bench.combine(Combination::Mean);
    } else if (made.message.empty()) {
        made = bench.copy(Side::A);
    }
    if (!made.message.empty())
        return Result::failure(made.message);
    const std::size_t count = std::min(valueCount(bench.paramsC().count), bench.tableC().size());
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(bench.tableC()[i]);
        for (std::size_t k = 0; k < 8; ++k)
            bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    out = std::move(bytes);
    return Result::success();
}

}  // namespace

// The output is made first, then its reference, by whole-number bytes when a size is set and by
// C's doubles otherwise. If the reference fails, outProduced.output is already filled.
Result produce(const TableRecipe& recipe, const OutputOptions& options, Produced& outProduced) {
    Arguments arguments = stepArguments(recipe);
    const Arguments output = outputArguments(options);
    arguments.insert(arguments.end(), output.begin(), output.end());
    if (Result r = run(arguments, "5", outProduced.output); !r.ok)
        return r;
    Result referenced = options.size ? wholeBytes(recipe, *options.size, outProduced.reference)
                                     : valueBytes(recipe, outProduced.reference);
    if (!referenced.ok)
        return referenced;
    // The table has the recipe's count of numbers, however many pieces wrote them.
    const std::size_t count = std::stoul(fieldsOf(recipe.sineA).count);
    // Without a size the reference holds 8-byte doubles even when the output is in singles, so a
    // caller must narrow them itself. For 37 values it must be 296 bytes long.
    const std::size_t width = options.size ? wholeSizeBytes(options.size->size) : 8;
    if (outProduced.reference.size() != count * width)
        return Result::failure("the reference holds " +
                               std::to_string(outProduced.reference.size() / width) +
                               " numbers, not " + std::to_string(count));
    return Result::success();
}
