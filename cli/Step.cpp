#include "cli/Step.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "cli/PlainText.h"
#include "engine/NumberServices.h"

namespace {

struct GeneratorName {
    std::string_view name;
    Generator generator;
};

constexpr std::array<GeneratorName, 3> generatorNames{{
    {"sine", Generator::Sine},
    {"rnd", Generator::FreeRandom},
    {"true-rnd", Generator::UniqueRandom},
}};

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
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// The window keeps a table's last value for a text that is no number; on the command line such a
// text is a typing error, so only an empty text keeps it.
Result checkFieldTexts(const std::vector<std::string>& texts) {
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
    const std::string_view name = std::string_view(value).substr(0, colon);
    const GeneratorName* found = nullptr;
    for (const GeneratorName& g : generatorNames) {
        if (g.name == name)
            found = &g;
    }
    if (found == nullptr) {
        return Result::failure("unknown generator \"" + std::string(name) +
                               "\": use sine, rnd or true-rnd");
    }
    const std::vector<std::string> texts = splitAtCommas(std::string_view(value).substr(colon + 1));
    if (texts.size() != 5) {
        return Result::failure(
            "expected five texts START,END,COUNT,MIN,MAX after the colon, found " +
            std::to_string(texts.size()));
    }
    if (Result r = checkFieldTexts(texts); !r.ok)
        return r;
    action =
        GenerateStep{side, found->generator, {texts[0], texts[1], texts[2], texts[3], texts[4]}};
    return Result::success();
}

Result readCombineStep(const std::string& value, StepAction& action) {
    for (const CombineName& c : combineNames) {
        if (c.name == value) {
            action = c.action;
            return Result::success();
        }
    }
    return Result::failure("unknown combination \"" + value +
                           "\": use a, b, a+b, a-b, b-a, a+b/2 or mix");
}

bool drawsRandom(const Step& step) {
    const auto* generate = std::get_if<GenerateStep>(&step.action);
    return generate != nullptr && generate->generator != Generator::Sine;
}
