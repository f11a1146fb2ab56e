#include "fuzz/Session.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/NumberServices.h"
#include "fakes/RecordingSurface.h"
#include "fuzz/Checks.h"
#include "output/Render.h"
#include "output/formats/TextFormat.h"
#include "output/numbers/NumberForm.h"
#include "preview/Colours.h"
#include "preview/PlotTable.h"

namespace {

// These three arrays are indexed by a step's choice, so their order has to follow the numbering in
// Step and in the script format.
constexpr std::array generators = {Generator::Sine, Generator::FreeRandom, Generator::UniqueRandom};
constexpr std::array combinations = {Combination::Sum, Combination::AMinusB, Combination::BMinusA,
                                     Combination::Mean, Combination::Mix};
constexpr std::array forms = {NumberForm::Rounded, NumberForm::Integer, NumberForm::FloatingPoint,
                              NumberForm::ShortFloat};

// Bit for bit, so that a table or parameter set holding a NaN still equals itself.
template <typename T, typename Allocator>
bool sameBits(const std::vector<T, Allocator>& a, const std::vector<T, Allocator>& b) {
    // An empty vector may have a null data pointer, which memcmp must not be given even for zero
    // bytes.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares raw bytes, so ParamSet has to stay a plain set of values: padding or a pointer in it
// would take part in the comparison.
bool sameBits(const ParamSet& a, const ParamSet& b) {
    return std::memcmp(&a, &b, sizeof(ParamSet)) == 0;
}

// A usable table: the slots its count asks for, finite values, and zeros above the values.
template <typename T, typename Allocator>
void requireUsable(const std::vector<T, Allocator>& table, const ParamSet& params) {
    require(table.size() == slotCount(params.count), "slots of a usable table");
    const std::size_t n = valueCount(params.count);
    for (std::size_t k = 0; k < table.size(); ++k) {
        require(std::isfinite(table[k]), "finite values in a usable table");
        // A count of 3.5 has 5 slots and 3 values, so slots 3 and 4 must be zero.
        require(k < n || table[k] == 0, "zero spare slots");
    }
}

void requireWholeRandom(const SingleTable& table, const ParamSet& params, bool unique) {
    const std::size_t n = valueCount(params.count);
    // Leaves out the spare slots, whose zeros could lie outside the bounds or look like repeats.
    // The table must have at least n slots.
    SingleTable values(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    // Up to this size a float holds every whole number; beyond it neighbouring floats lie more
    // than 1 apart, so the bounds test is made only when both bounds are whole and within it.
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
    // Sorting brings equal values next to each other, so one pass over neighbours finds a repeat.
    // It works on the copy and leaves the table's order alone.
    std::sort(values.begin(), values.end());
    require(std::adjacent_find(values.begin(), values.end()) == values.end(),
            "no value repeats in a unique fill");
}

// C's extremes are those of the plain scan in C's order, bit for bit: for equal values, zeros
// of either sign among them, the later one wins.
void requireScannedExtremes(const DoubleTable& tableC, const ParamSet& paramsC) {
    // Reads slot 0 before any count is looked at, so C must have been made. Values are narrowed to
    // float before they are compared, as the stored extremes are floats.
    auto lo = static_cast<float>(tableC[0]);
    float hi = lo;
    for (std::size_t k = 0; k < valueCount(paramsC.count); ++k) {
        const auto c = static_cast<float>(tableC[k]);
        // Both tests accept equality: for the values 0 and -0, the second replaces lo and hi
        // alike, and both end as -0.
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
template <typename T, typename Allocator>
void plot(const std::vector<T, Allocator>& table, const ParamSet& params, Colour zeroLine) {
    // A table that reallocate refilled in place can have storage beyond its size, where a read too
    // far would go unnoticed.
    const std::vector<T, Allocator> exact(table.begin(), table.end());
    RecordingSurface box;
    plotTable(box, exact, params, zeroLine);
    require(finite(box), "drawing at finite places only");
    // The bound follows the count: 3.5 allows 3 dots, 85 allows 85, and from 86 on it is 172
    // however large the table is.
    const std::size_t dots = params.count < 86 ? valueCount(params.count) : 172;
    require(box.pixels.size() <= dots, "at most one dot per value or column");
    require(box.lines.size() <= 1, "at most one zero line");
}

void crossOut(Colour colour) {
    RecordingSurface box;
    markFailure(box, colour);
    // Two lines of width 1 and no dots; the box is new, so nothing drawn earlier can add to the
    // counts.
    require(box.lines.size() == 2 && box.pixels.empty() && box.lineWidth == 1, "the failure cross");
}

}  // namespace

// Gives both sides valid texts, so a script can press buttons without typing first. start has to
// run before the first sine fill, as it sets the degree factor.
Session::Session() {
    fields_[0] = {"0", "359", "256", "0", "63"};
    fields_[1] = {"0", "719", "256", "0", "63"};
    workbench_.start();
}

void Session::run(const Step& step) {
    const Side side = step.side == 0 ? Side::A : Side::B;
    switch (step.kind) {
        case Step::Kind::SetField: {
            SideFields& f = fields_[step.side];
            // In the order of Step's field numbers, 0 for the start angle to 4 for the maximum;
            // the decoder keeps field within 0 ... 4.
            std::array<std::string*, 5> texts = {&f.startAngle, &f.endAngle, &f.count, &f.minValue,
                                                 &f.maxValue};
            *texts[step.field] = step.text;
            break;
        }
        case Step::Kind::SetCustom:
            custom_ = step.text;
            break;
        case Step::Kind::Seed:
            // Assigned in place, so whatever refers to random_ draws from the new seed from here
            // on.
            random_ = SeededRandomSource(step.number);
            break;
        case Step::Kind::Generate:
            generate(side, step.choice);
            break;
        case Step::Kind::Copy:
            copy(side);
            break;
        case Step::Kind::Combine:
            combine(step.choice);
            break;
        case Step::Kind::Transfer:
            transfer(side);
            break;
        case Step::Kind::Export:
            exportText(step.choice, step.directive);
            break;
    }
    // Both sides and C are checked whichever step ran, so a step that spoils a table it should not
    // touch is caught too. Tables that are not ready are passed over, as their parameters may not
    // fit them.
    for (const Side s : {Side::A, Side::B}) {
        if (workbench_.ready(s) == 1)
            requireUsable(workbench_.table(s), workbench_.params(s));
    }
    if (workbench_.readyC() == 1)
        requireUsable(workbench_.tableC(), workbench_.paramsC());
}

void Session::show(const Outcome& outcome) {
    // A crossed outcome must name its cleared box, since the cross takes its colour from that
    // table.
    if (outcome.crossed)
        crossOut(zeroLineOf(*outcome.cleared));
    // An empty optional equals no table, so an outcome that plots nothing falls through both
    // branches.
    if (outcome.plotted == TableId::C) {
        plot(workbench_.tableC(), workbench_.paramsC(), yellow);
    } else if (outcome.plotted) {
        const Side side = *outcome.plotted == TableId::A ? Side::A : Side::B;
        plot(workbench_.table(side), workbench_.params(side), zeroLineOf(*outcome.plotted));
    }
}

void Session::generate(Side side, int generator) {
    // A copy, because table returns a reference to the vector the fill may replace.
    const SingleTable before = workbench_.table(side);
    const Outcome outcome =
        workbench_.generate(side, generators[generator], fields_[side == Side::A ? 0 : 1]);
    show(outcome);
    require(outcome.cleared == tableOf(side), "a generator clears its side's box");
    if (!outcome.message.empty()) {
        require(isGeneratorMessage(outcome.message), "a generator's message");
        // Bit for bit, spare slots included: a refusal takes away the ready flag but not the
        // values.
        require(sameBits(workbench_.table(side), before), "a refused fill leaves the table");
        require(workbench_.ready(side) == 0 && !outcome.plotted, "a refused fill is not ready");
        return;
    }
    if (outcome.crossed) {
        require(generators[generator] == Generator::UniqueRandom, "only True RND runs out");
        // The parameters are stored for a spent fill too, so this count is the new one and the
        // table must already have its slots.
        require(workbench_.table(side).size() == slotCount(workbench_.params(side).count),
                "slots of a spent fill");
        require(outcome.placed < valueCount(workbench_.params(side).count),
                "a spent fill places fewer values than asked");
        require(workbench_.ready(side) == 0 && !outcome.plotted, "a spent fill is not ready");
        return;
    }
    require(workbench_.ready(side) == 1 && outcome.plotted == tableOf(side),
            "a made table is ready and drawn");
    // Sine values need not be whole, so only the two random generators are held to whole numbers,
    // and only True RND to values without repeats.
    if (generators[generator] != Generator::Sine) {
        requireWholeRandom(workbench_.table(side), workbench_.params(side),
                           generators[generator] == Generator::UniqueRandom);
    }
}

void Session::copy(Side side) {
    const Outcome outcome = workbench_.copy(side);
    show(outcome);
    // Copying does not change the side, so its flag still tells whether the copy could be made.
    if (workbench_.ready(side) == 0) {
        require(!outcome.plotted && outcome.message.empty(), "a copy of an unready side");
        return;
    }
    const SingleTable& source = workbench_.table(side);
    const DoubleTable& tableC = workbench_.tableC();
    require(tableC.size() == source.size(), "a copy has the source's slots");
    require(sameBits(workbench_.paramsC(), workbench_.params(side)),
            "a copy has the source's parameters");
    // Runs over the spare slots as well. Widening a float to double is exact and a ready table
    // holds finite values, so plain equality is enough.
    for (std::size_t k = 0; k < source.size(); ++k)
        require(tableC[k] == static_cast<double>(source[k]), "a copy has the source's values");
    require(workbench_.readyC() == 1 && outcome.boundsC &&
                outcome.boundsC->minValue == plainNumberText(workbench_.paramsC().minValue) &&
                outcome.boundsC->maxValue == plainNumberText(workbench_.paramsC().maxValue),
            "a copy shows the source's bounds");
}

void Session::combine(int combination) {
    // Noted before the call, together with copies of C and its parameters, for comparison with
    // what the call leaves.
    const bool sourcesReady = workbench_.ready(Side::A) == 1 && workbench_.ready(Side::B) == 1;
    const DoubleTable before = workbench_.tableC();
    const ParamSet paramsBefore = workbench_.paramsC();
    const Outcome outcome = workbench_.combine(combinations[combination]);
    show(outcome);
    if (!sourcesReady) {
        require(outcome.message.empty() && !outcome.plotted, "no combination of unready sides");
        return;
    }
    const bool countsDiffer = workbench_.params(Side::A).count != workbench_.params(Side::B).count;
    // Comes before the message is looked at, because a combination refused for its values still
    // stores its extremes. With unequal counts C is left alone and may have no slot at all, so
    // there is nothing to scan.
    if (!countsDiffer)
        requireScannedExtremes(workbench_.tableC(), workbench_.paramsC());
    if (!outcome.message.empty()) {
        require(isCombinationMessage(outcome.message), "a combination's message");
        const bool refusedCounts = outcome.message == "The # of Values from A and B are not equal";
        // Holds in both directions: unequal counts must give this very message, and equal counts
        // must not.
        require(refusedCounts == countsDiffer, "counts refused exactly when they differ");
        require(!refusedCounts || (sameBits(workbench_.tableC(), before) &&
                                   sameBits(workbench_.paramsC(), paramsBefore)),
                "unequal counts leave C as it was");
        require(workbench_.readyC() == 0, "a failed combination is not ready");
        return;
    }
    require(!countsDiffer, "unequal counts never combine");
    const ParamSet& paramsC = workbench_.paramsC();
    // A result whose values are all equal, such as A-B of two identical tables, has range 0 and
    // must not be reported as a success.
    require(std::isfinite(paramsC.range) && paramsC.range > 0, "a combination's range");
    require(outcome.boundsC && outcome.boundsC->minValue == plainNumberText(paramsC.minValue) &&
                outcome.boundsC->maxValue == plainNumberText(paramsC.maxValue),
            "a combination shows its extremes");
}

void Session::transfer(Side side) {
    // A copy, since the transfer changes the side's parameters and the angles are compared with
    // the old ones afterwards.
    const ParamSet before = workbench_.params(side);
    const bool readyC = workbench_.readyC() == 1;
    const Outcome outcome = workbench_.transfer(side);
    show(outcome);
    if (!readyC) {
        // Without C the side's box is not even cleared, unlike a copy from an unready side, which
        // still names C as cleared.
        require(!outcome.cleared && !outcome.plotted, "no transfer without C");
        return;
    }
    const ParamSet& params = workbench_.params(side);
    require(params.startAngle == before.startAngle && params.endAngle == before.endAngle,
            "a transfer keeps the angles");
    require(outcome.fields.has_value(), "a transfer rewrites the side's fields");
    SideFields& fields = fields_[side == Side::A ? 0 : 1];
    // Written back as the window would, so the next fill of this side reads the transferred count
    // and bounds. The angle texts stay as typed.
    fields.count = outcome.fields->count;
    fields.minValue = outcome.fields->minValue;
    fields.maxValue = outcome.fields->maxValue;
    require(fields.count == plainNumberText(params.count), "the count field shows the count");
    require(workbench_.ready(side) == 1, "a transferred side is ready");
}

void Session::exportText(int form, int directive) {
    if (workbench_.readyC() == 0)
        return;
    // Indexed by the step's directive number; the last entry is whatever text was typed into the
    // custom field, an empty one included.
    const std::array<std::string, 3> directives = {windowDirective, "dcb", custom_};
    OutputOptions options;
    options.form = forms[form];
    options.directive = directives[directive];
    // Kept because renderTable writes into outText_, which must come out of a refusal unchanged.
    const std::string before = outText_;
    const Result result =
        renderTable(valuesOfC(workbench_.tableC(), workbench_.paramsC().count), options, outText_);
    if (!result.ok) {
        require(result.message == formRefusal(forms[form]), "the export's message");
        require(outText_ == before, "a failed text leaves outText");
        return;
    }
    // The space belongs to what each line starts with, so it is added to the directive here. 20
    // values give lines of 8, 8 and 4 numbers, and the count must come back as 20.
    require(countNumbers(outText_, directives[directive] + " ") ==
                valueCount(workbench_.paramsC().count),
            "one number per value of C");
}
