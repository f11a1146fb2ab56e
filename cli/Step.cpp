#include "cli/Step.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/PlainText.h"
#include "engine/NumberServices.h"

namespace {

struct GeneratorName {
    std::string_view name;
    Generator generator;
};

// The size has to match the entries: a spare one would have an empty name, which a value that
// begins with a colon would then match.
constexpr std::array<GeneratorName, 8> generatorNames{{
    {"sine", Generator::Sine},
    {"cosine", Generator::Cosine},
    {"triangle", Generator::Triangle},
    {"saw", Generator::Saw},
    {"square", Generator::Square},
    {"rnd", Generator::FreeRandom},
    {"true-rnd", Generator::UniqueRandom},
    {"shuffle", Generator::Shuffle},
}};

constexpr std::string_view formulaName = "expr";

struct CombineName {
    std::string_view name;
    StepAction action;
};

const std::array<CombineName, 7> combineNames{{
    {"a", CopyStep{Side::A}},
    {"b", CopyStep{Side::B}},
    {"a+b", CombineStep{Combination::Sum}},
    {"a-b", CombineStep{Combination::AMinusB}},
    {"b-a", CombineStep{Combination::BMinusA}},
    {"a+b/2", CombineStep{Combination::Mean}},
    {"mix", CombineStep{Combination::Mix}},
}};

// Every text between commas, empty ones included: "0,359,,0,63" holds five.
std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // At the last part comma is npos, and the length npos - start still reaches past the end,
        // so substr takes what is left. A trailing comma gives one more, empty part, as start may
        // equal the size.
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// The window keeps a table's last value for a text that is no number; on the command line such a
// text is a typing error, so only an empty text keeps it.
Result checkFieldTexts(const std::vector<std::string>& texts) {
    // In the order of the fields. The texts are indexed without a check, so the caller makes sure
    // first that there are five.
    static constexpr std::array<const char*, 5> names{"START", "END", "COUNT", "MIN", "MAX"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!texts[i].empty() && !isNumeric(texts[i]))
            return Result::failure(std::string(names[i]) + " \"" + shownText(texts[i]) +
                                   "\" is not a number");
    }
    return Result::success();
}

}  // namespace

std::string Step::written() const {
    return value.empty() ? option : option + " " + shownText(value);
}

std::string stepInMessage(const Step& step, std::size_t position, std::size_t steps) {
    if (steps < 2)
        return step.written();
    return step.written() + " (step " + std::to_string(position) + " of " + std::to_string(steps) +
           ")";
}

Result readGenerateStep(Side side, const std::string& value, StepAction& action) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos)
        return Result::failure("expected GEN:START,END,COUNT,MIN,MAX");
    // Both are views into value; the parts and the formula are copied into strings before the
    // action takes them, so the action does not depend on the caller's text.
    const std::string_view name = std::string_view(value).substr(0, colon);
    std::string_view texts = std::string_view(value).substr(colon + 1);
    const GeneratorName* found = nullptr;
    for (const GeneratorName& g : generatorNames) {
        if (g.name == name)
            found = &g;
    }
    // A formula has no entry in the table, so found stays null for it. Past the next check found
    // is set whenever formula is false, which the last branch relies on.
    const bool formula = name == formulaName;
    if (found == nullptr && !formula) {
        return Result::failure("unknown generator \"" + std::string(name) +
                               "\": use sine, cosine, triangle, saw, square, rnd, true-rnd, "
                               "shuffle or expr");
    }
    std::string_view formulaText;
    if (formula) {
        // The formula is cut off before the commas are split, so its own commas and colons do not
        // count: "0,9,10,0,63:F" has its colon at 11, leaving "F" and the five texts before it. An
        // empty formula is accepted here.
        const std::size_t second = texts.find(':');
        if (second == std::string_view::npos)
            return Result::failure("expected expr:START,END,COUNT,MIN,MAX:FORMULA");
        formulaText = texts.substr(second + 1);
        texts = texts.substr(0, second);
    }
    const std::vector<std::string> parts = splitAtCommas(texts);
    // Empty parts count, so "0,359,,0,63" passes and "0,359" fails with 2 found. The check comes
    // before the code that reads parts 0 to 4.
    if (parts.size() != 5) {
        return Result::failure(
            "expected five texts START,END,COUNT,MIN,MAX after the colon, found " +
            std::to_string(parts.size()));
    }
    if (Result r = checkFieldTexts(parts); !r.ok)
        return r;
    const SideFields fields{parts[0], parts[1], parts[2], parts[3], parts[4]};
    if (formula)
        action = FormulaStep{side, fields, std::string(formulaText)};
    else
        action = GenerateStep{side, found->generator, fields};
    return Result::success();
}

Result readCombineStep(const std::string& value, StepAction& action) {
    const std::string formulaPrefix = std::string(formulaName) + ":";
    // Everything after the prefix is the formula, further colons and an empty text included;
    // "expr" without its colon goes on to the table and is refused there.
    if (value.starts_with(formulaPrefix)) {
        action = FormulaCombineStep{value.substr(formulaPrefix.size())};
        return Result::success();
    }
    for (const CombineName& c : combineNames) {
        if (c.name == value) {
            action = c.action;
            return Result::success();
        }
    }
    return Result::failure("unknown combination \"" + value +
                           "\": use a, b, a+b, a-b, b-a, a+b/2, mix or expr:FORMULA");
}

std::vector<std::string> generatorPrefixes() {
    std::vector<std::string> prefixes;
    for (const GeneratorName& g : generatorNames)
        prefixes.push_back(std::string(g.name) + ':');
    prefixes.push_back(std::string(formulaName) + ':');
    return prefixes;
}

std::vector<std::string> combinationNames() {
    std::vector<std::string> names;
    for (const CombineName& c : combineNames)
        names.emplace_back(c.name);
    names.push_back(std::string(formulaName) + ':');
    return names;
}

bool drawsRandom(const Step& step) {
    const auto* generate = std::get_if<GenerateStep>(&step.action);
    if (generate == nullptr)
        return false;
    // Without a default, a compiler that warns about switches can point out a generator added but
    // not sorted here. Actions other than GenerateStep, formulas among them, have already answered
    // false.
    switch (generate->generator) {
        case Generator::FreeRandom:
        case Generator::UniqueRandom:
        case Generator::Shuffle:
            return true;
        case Generator::Sine:
        case Generator::Cosine:
        case Generator::Triangle:
        case Generator::Saw:
        case Generator::Square:
            return false;
    }
    return false;
}

bool mayReadSide(const Step& step, Side side) {
    return std::visit(
        [side](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, CombineStep> ||
                          std::is_same_v<Action, FormulaCombineStep>)
                return true;
            else
                return action.side == side;
        },
        step.action);
}
