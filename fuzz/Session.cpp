#include "fuzz/Session.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/NumberServices.h"
#include "fuzz/Checks.h"
#include "output/AssemblerText.h"
#include "output/NumberForm.h"
#include "preview/Colours.h"
#include "preview/PlotTable.h"
#include "tests/fakes/RecordingSurface.h"

namespace {

constexpr float degToRad = 0.017453292f;
constexpr std::array generators = {Generator::Sine, Generator::FreeRandom, Generator::UniqueRandom};
constexpr std::array combinations = {Combination::Sum, Combination::AMinusB, Combination::BMinusA,
                                     Combination::Mean, Combination::Mix};
constexpr std::array forms = {NumberForm::Rounded, NumberForm::Integer, NumberForm::FloatingPoint,
                              NumberForm::ShortFloat};

// Bit for bit, so that a table or parameter set holding a NaN still equals itself.
template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameBits(const ParamSet& a, const ParamSet& b) {
    return std::memcmp(&a, &b, sizeof(ParamSet)) == 0;
}

// A usable table: the slots its count asks for, finite values, and zeros above the values.
template <typename T>
void requireUsable(const std::vector<T>& table, const ParamSet& params) {
    require(table.size() == slotCount(params.count), "slots of a usable table");
    const std::size_t n = valueCount(params.count);
    for (std::size_t k = 0; k < table.size(); ++k) {
        require(std::isfinite(table[k]), "finite values in a usable table");
        require(k < n || table[k] == 0, "zero spare slots");
    }
}

void requireWholeRandom(const SingleTable& table, const ParamSet& params, bool unique) {
    const std::size_t n = valueCount(params.count);
    SingleTable values(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    constexpr float exactWholes = 16777216.0f;
    const bool wholeBounds = std::floor(params.minValue) == params.minValue &&
                             std::floor(params.maxValue) == params.maxValue &&
                             std::fabs(params.minValue) <= exactWholes &&
                             std::fabs(params.maxValue) <= exactWholes;
    for (float v : values) {
        require(std::floor(v) == v, "whole random values");
        require(!wholeBounds || (v >= params.minValue && v < params.maxValue),
                "random values within whole bounds");
    }
    if (!unique)
        return;
    std::sort(values.begin(), values.end());
    require(std::adjacent_find(values.begin(), values.end()) == values.end(),
            "no value repeats in a unique fill");
}

// C's extremes are those of the plain scan in C's order, bit for bit: for equal values, zeros
// of either sign among them, the later one wins.
void requireScannedExtremes(const DoubleTable& tableC, const ParamSet& paramsC) {
    auto lo = static_cast<float>(tableC[0]);
    float hi = lo;
    for (std::size_t k = 0; k < valueCount(paramsC.count); ++k) {
        const auto c = static_cast<float>(tableC[k]);
        if (lo >= c)
            lo = c;
        if (c >= hi)
            hi = c;
    }
    const float range = hi - lo;
    require(
        std::bit_cast<std::uint32_t>(paramsC.minValue) == std::bit_cast<std::uint32_t>(lo) &&
            std::bit_cast<std::uint32_t>(paramsC.maxValue) == std::bit_cast<std::uint32_t>(hi) &&
            std::bit_cast<std::uint32_t>(paramsC.range) == std::bit_cast<std::uint32_t>(range),
        "the extremes of the scan in C's order");
}

bool finite(const RecordingSurface& box) {
    const auto finitePixel = [](const RecordingSurface::Pixel& p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    };
    const auto finiteLine = [](const RecordingSurface::Line& l) {
        return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) &&
               std::isfinite(l.y2);
    };
    return std::all_of(box.pixels.begin(), box.pixels.end(), finitePixel) &&
           std::all_of(box.lines.begin(), box.lines.end(), finiteLine);
}

// Draws from a copy of exactly the table's size, so that reading past it is caught.
template <typename T>
void plot(const std::vector<T>& table, const ParamSet& params, Colour zeroLine) {
    const std::vector<T> exact(table.begin(), table.end());
    RecordingSurface box;
    plotTable(box, exact, params, zeroLine);
    require(finite(box), "drawing at finite places only");
    const std::size_t dots = params.count < 86 ? valueCount(params.count) : 172;
    require(box.pixels.size() <= dots, "at most one dot per value or column");
    require(box.lines.size() <= 1, "at most one zero line");
}

void crossOut(Colour colour) {
    RecordingSurface box;
    markFailure(box, colour);
    require(box.lines.size() == 2 && box.pixels.empty() && box.lineWidth == 1, "the failure cross");
}

}  // namespace

Session::Session() {
    sides_[0].fields = {"0", "359", "256", "0", "63"};
    sides_[0].zeroLine = blue;
    sides_[1].fields = {"0", "719", "256", "0", "63"};
    sides_[1].zeroLine = red;
}

void Session::run(const Step& step) {
    switch (step.kind) {
        case Step::Kind::SetField: {
            SideFields& f = sides_[step.side].fields;
            std::array<std::string*, 5> texts = {&f.startAngle, &f.endAngle, &f.count, &f.minValue,
                                                 &f.maxValue};
            *texts[step.field] = step.text;
            break;
        }
        case Step::Kind::SetCustom:
            custom_ = step.text;
            break;
        case Step::Kind::Seed:
            random_ = SeededRandomSource(step.number);
            break;
        case Step::Kind::Generate:
            generate(sides_[step.side], step.choice);
            break;
        case Step::Kind::Copy:
            copy(sides_[step.side]);
            break;
        case Step::Kind::Combine:
            combine(step.choice);
            break;
        case Step::Kind::Transfer:
            transfer(sides_[step.side]);
            break;
        case Step::Kind::Export:
            exportText(step.choice, step.directive);
            break;
    }
    for (const Side& side : sides_) {
        if (side.ready == 1)
            requireUsable(side.table, side.params);
    }
    if (readyC_ == 1)
        requireUsable(tableC_, paramsC_);
}

void Session::generate(Side& side, int generator) {
    const SingleTable before = side.table;
    const GenerateResult result =
        ::generate(generators[generator], side.fields, side.params, side.table, random_, degToRad);
    switch (result.outcome) {
        case GenerateResult::Outcome::Refused:
            require(isGeneratorMessage(result.message), "a generator's message");
            require(sameBits(side.table, before), "a refused fill leaves the table");
            side.ready = 0;
            return;
        case GenerateResult::Outcome::Exhausted:
            require(generators[generator] == Generator::UniqueRandom, "only True RND runs out");
            require(result.message.empty(), "no message for a spent budget");
            require(side.table.size() == slotCount(side.params.count), "slots of a spent fill");
            side.ready = 0;
            crossOut(side.zeroLine);
            return;
        case GenerateResult::Outcome::Ready:
            break;
    }
    require(result.message.empty(), "no message for a made table");
    side.ready = 1;
    requireUsable(side.table, side.params);
    if (generators[generator] != Generator::Sine) {
        requireWholeRandom(side.table, side.params,
                           generators[generator] == Generator::UniqueRandom);
    }
    plot(side.table, side.params, side.zeroLine);
}

void Session::copy(const Side& side) {
    if (side.ready == 0)
        return;
    copyToC(side.table, side.params, tableC_, paramsC_);
    require(tableC_.size() == side.table.size(), "a copy has the source's slots");
    require(sameBits(paramsC_, side.params), "a copy has the source's parameters");
    for (std::size_t k = 0; k < side.table.size(); ++k) {
        require(tableC_[k] == static_cast<double>(side.table[k]), "a copy has the source's values");
    }
    plot(tableC_, paramsC_, yellow);
    readyC_ = 1;
}

void Session::combine(int combination) {
    const Side& a = sides_[0];
    const Side& b = sides_[1];
    if (a.ready == 0 || b.ready == 0)
        return;
    const DoubleTable before = tableC_;
    const ParamSet paramsBefore = paramsC_;
    const Result result = ::combine(combinations[combination], a.table, a.params, b.table, b.params,
                                    tableC_, paramsC_);
    const bool countsDiffer = a.params.count != b.params.count;
    if (!countsDiffer)
        requireScannedExtremes(tableC_, paramsC_);
    if (!result.ok) {
        require(isCombinationMessage(result.message), "a combination's message");
        const bool refusedCounts = result.message == "The # of Values from A and B are not equal";
        require(refusedCounts == countsDiffer, "counts refused exactly when they differ");
        require(!refusedCounts || (sameBits(tableC_, before) && sameBits(paramsC_, paramsBefore)),
                "unequal counts leave C as it was");
        readyC_ = 0;
        return;
    }
    require(!countsDiffer, "unequal counts never combine");
    require(std::isfinite(paramsC_.range) && paramsC_.range > 0, "a combination's range");
    plot(tableC_, paramsC_, yellow);
    readyC_ = 1;
}

void Session::transfer(Side& side) {
    if (readyC_ == 0)
        return;
    const float startAngle = side.params.startAngle;
    const float endAngle = side.params.endAngle;
    transferFromC(tableC_, paramsC_, side.table, side.params);
    require(side.params.startAngle == startAngle && side.params.endAngle == endAngle,
            "a transfer keeps the angles");
    side.fields.count = plainNumberText(side.params.count);
    side.fields.minValue = plainNumberText(side.params.minValue);
    side.fields.maxValue = plainNumberText(side.params.maxValue);
    requireUsable(side.table, side.params);
    plot(side.table, side.params, side.zeroLine);
    side.ready = 1;
}

void Session::exportText(int form, int directive) {
    if (readyC_ == 0)
        return;
    const std::array<std::string, 3> directives = {"DC.B ", "dcb ", custom_ + " "};
    const std::string before = outText_;
    const Result result =
        makefile(tableC_, paramsC_.count, forms[form], directives[directive], outText_);
    if (!result.ok) {
        require(result.message == std::string("A value of C does not fit the ") +
                                      numberFormCaption(forms[form]) + " form",
                "the export's message");
        require(outText_ == before, "a failed text leaves outText");
        return;
    }
    require(countNumbers(outText_, directives[directive]) == valueCount(paramsC_.count),
            "one number per value of C");
}
