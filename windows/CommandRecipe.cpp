#include "windows/CommandRecipe.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/NumberServices.h"
#include "output/ShellLine.h"
#include "output/formats/TextFormat.h"

namespace {

// The command line's names of the generators, in the order of Generator.
constexpr std::array<const char*, 8> generatorNames{"sine",     "rnd", "true-rnd", "cosine",
                                                    "triangle", "saw", "square",   "shuffle"};

// Of Combination, in its order.
constexpr std::array<const char*, 5> combinationNames{"a+b", "a-b", "b-a", "a+b/2", "mix"};

// Of Overflow, in its order.
constexpr std::array<const char*, 3> overflowNames{"error", "wrap", "saturate"};

// Of NumberForm, in its order.
constexpr std::array<const char*, 4> formNames{"rounded", "integer", "float", "short"};

std::string sideOption(Side side) {
    return side == Side::A ? "--a" : "--b";
}

std::string letterOf(Side side) {
    return side == Side::A ? "a" : "b";
}

std::array<const std::string*, 5> textsOf(const SideFields& fields) {
    return {&fields.startAngle, &fields.endAngle, &fields.count, &fields.minValue,
            &fields.maxValue};
}

// A text that is not a number leaves its parameter as it was, as an empty one does on the
// command line, which takes nothing else.
std::string fieldList(const SideFields& fields) {
    std::string list;
    for (const std::string* text : textsOf(fields)) {
        if (text != &fields.startAngle)
            list += ',';
        if (isNumeric(*text))
            list += *text;
    }
    return list;
}

// A fill reads the side it fills where a text leaves one of its parameters as it was.
std::set<TableId> fillReads(Side side, const SideFields& fields) {
    const auto texts = textsOf(fields);
    if (std::all_of(texts.begin(), texts.end(), [](const std::string* t) { return isNumeric(*t); }))
        return {};
    return {tableOf(side)};
}

void addWords(std::vector<std::string>& words, std::string option, std::string value) {
    words.push_back(std::move(option));
    words.push_back(std::move(value));
}

// The window's own text keeps the command line's default precision; any other format is asked
// for in the window's.
void addOutputWords(const OutputOptions& output, std::vector<std::string>& words) {
    if (output.format == "text" && output.preset.empty() && !output.size) {
        if (output.form && *output.form != NumberForm::Rounded)
            addWords(words, "--form", formNames[static_cast<std::size_t>(*output.form)]);
        if (output.directive && *output.directive != windowDirective)
            addWords(words, "--directive", *output.directive);
        return;
    }
    addWords(words, "--precision", "single");
    if (output.preset.empty())
        addWords(words, "--format", output.format);
    if (const std::optional<SizeOptions>& size = output.size) {
        addWords(words, "--size", wholeSizeName(size->size));
        if (size->signedness)
            words.push_back(*size->signedness == Signedness::Signed ? "--signed" : "--unsigned");
        if (size->overflow != Overflow::Error)
            addWords(words, "--overflow", overflowNames[static_cast<std::size_t>(size->overflow)]);
        if (size->rounding)
            addWords(words, "--round", roundingName(*size->rounding));
        if (size->bits)
            addWords(words, "--bits", std::to_string(*size->bits));
    }
    if (!output.preset.empty())
        addWords(words, "--preset", output.preset);
    if (output.byteOrder)
        addWords(words, "--endian", *output.byteOrder == ByteOrder::Big ? "big" : "little");
    if (!output.label.empty())
        addWords(words, "--label", output.label);
    if (output.perLine)
        addWords(words, "--per-line", std::to_string(*output.perLine));
    if (output.hex)
        words.push_back("--hex");
    if (output.hexStyle)
        addWords(words, "--hex-style", hexStyleName(*output.hexStyle));
    if (output.base)
        addWords(words, "--base", std::to_string(*output.base));
    if (output.recordBytes)
        addWords(words, "--record-bytes", std::to_string(*output.recordBytes));
    if (output.rate)
        addWords(words, "--rate", std::to_string(*output.rate));
    if (output.wavetable)
        words.push_back("--wavetable");
}

}  // namespace

void CommandRecipe::add(std::vector<std::string> words, TableId writes, std::set<TableId> reads) {
    steps_.push_back({std::move(words), writes, std::move(reads)});
}

void CommandRecipe::generated(Side side, Generator generator, const SideFields& fields,
                              std::optional<std::uint32_t> seed) {
    std::vector<std::string> words;
    if (seed)
        words = {"--seed", std::to_string(*seed)};
    words.push_back(sideOption(side));
    words.push_back(std::string(generatorNames[static_cast<std::size_t>(generator)]) + ":" +
                    fieldList(fields));
    add(std::move(words), tableOf(side), fillReads(side, fields));
}

void CommandRecipe::formula(Side side, const SideFields& fields, const std::string& formula) {
    add({sideOption(side), "expr:" + fieldList(fields) + ":" + formula}, tableOf(side),
        fillReads(side, fields));
}

void CommandRecipe::copied(Side side) {
    add({"--c", letterOf(side)}, TableId::C, {tableOf(side)});
}

void CommandRecipe::combined(Combination combination) {
    add({"--c", combinationNames[static_cast<std::size_t>(combination)]}, TableId::C,
        {TableId::A, TableId::B});
}

void CommandRecipe::transferred(Side side) {
    add({"--to-" + letterOf(side)}, tableOf(side), {TableId::C});
}

// From the last step back, a step is kept when it made a table a later kept step reads.
std::string CommandRecipe::command(const OutputOptions& output) const {
    std::set<TableId> needed{TableId::C};
    std::vector<const Step*> kept;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        if (!needed.contains(step->writes))
            continue;
        needed.erase(step->writes);
        needed.insert(step->reads.begin(), step->reads.end());
        kept.push_back(&*step);
    }
    std::vector<std::string> words{"tarvenna-table"};
    for (auto step = kept.rbegin(); step != kept.rend(); ++step)
        words.insert(words.end(), (*step)->words.begin(), (*step)->words.end());
    addOutputWords(output, words);
    return shellLine(words);
}
