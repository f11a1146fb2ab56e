#include "engine/Workbench.h"

#include <new>
#include <utility>

#include "engine/NumberServices.h"

namespace {

// The degree factor the tables have always been made with, a little short of pi / 180.
constexpr float degreeFactor = 0.017453292f;

BoundsTexts boundsOf(const ParamSet& paramsC) {
    return {plainNumberText(paramsC.minValue), plainNumberText(paramsC.maxValue)};
}

FieldTexts fieldsOf(const ParamSet& params) {
    return {plainNumberText(params.count), plainNumberText(params.minValue),
            plainNumberText(params.maxValue)};
}

}  // namespace

std::string notEnoughMemory(float count) {
    return "Not enough memory for " + std::to_string(valueCount(count)) + " values";
}

void Workbench::start() {
    degToRad_ = degreeFactor;
    sides_[0].ready = 0;
    sides_[1].ready = 0;
    readyC_ = 0;
}

// Every table is made apart and swapped in once it is whole, so that running out of memory
// leaves the old one.
Outcome Workbench::generate(Side side, Generator generator, const SideFields& fields,
                            const std::function<void()>& beforeFill) {
    SideState& s = state(side);
    Outcome outcome;
    outcome.cleared = tableOf(side);
    ParamSet params = s.params;
    try {
        SingleTable table;
        if (Result r = prepareTable(generator, fields, params, table); !r.ok) {
            s.params = params;
            s.ready = 0;
            outcome.message = r.message;
            return outcome;
        }
        if (beforeFill)
            beforeFill();
        const std::size_t placed =
            fillTable(generator, table, params, random_, degToRad_, sineAngles_);
        s.table.swap(table);
        s.params = params;
        if (placed < valueCount(params.count)) {
            s.ready = 0;
            outcome.crossed = true;
            outcome.placed = placed;
            return outcome;
        }
    } catch (const std::bad_alloc&) {
        outcome.message = notEnoughMemory(params.count);
        if (s.ready == 1)
            outcome.plotted = tableOf(side);
        return outcome;
    }
    s.ready = 1;
    outcome.plotted = tableOf(side);
    return outcome;
}

Outcome Workbench::copy(Side side) {
    Outcome outcome;
    outcome.cleared = TableId::C;
    const SideState& s = state(side);
    if (s.ready == 0)
        return outcome;
    try {
        DoubleTable table;
        ParamSet params;
        copyToC(s.table, s.params, table, params);
        tableC_.swap(table);
        paramsC_ = params;
    } catch (const std::bad_alloc&) {
        outcome.message = notEnoughMemory(s.params.count);
        if (readyC_ == 1)
            outcome.plotted = TableId::C;
        return outcome;
    }
    readyC_ = 1;
    outcome.plotted = TableId::C;
    outcome.boundsC = boundsOf(paramsC_);
    return outcome;
}

Outcome Workbench::combine(Combination combination) {
    Outcome outcome;
    outcome.cleared = TableId::C;
    const SideState& a = sides_[0];
    const SideState& b = sides_[1];
    if (a.ready == 0 || b.ready == 0)
        return outcome;
    DoubleTable table;
    ParamSet params = paramsC_;
    Result result;
    try {
        result = ::combine(combination, a.table, a.params, b.table, b.params, table, params);
    } catch (const std::bad_alloc&) {
        outcome.message = notEnoughMemory(a.params.count);
        if (readyC_ == 1)
            outcome.plotted = TableId::C;
        return outcome;
    }
    // Only a refusal of unequal counts leaves C unmade; C then keeps its old table.
    if (!table.empty()) {
        tableC_.swap(table);
        paramsC_ = params;
    }
    if (!result.ok) {
        readyC_ = 0;
        outcome.message = result.message;
        return outcome;
    }
    readyC_ = 1;
    outcome.plotted = TableId::C;
    outcome.boundsC = boundsOf(paramsC_);
    return outcome;
}

Outcome Workbench::transfer(Side side) {
    if (readyC_ == 0)
        return {};
    SideState& s = state(side);
    Outcome outcome;
    outcome.cleared = tableOf(side);
    try {
        SingleTable table;
        ParamSet params = s.params;
        transferFromC(tableC_, paramsC_, table, params);
        s.table.swap(table);
        s.params = params;
    } catch (const std::bad_alloc&) {
        outcome.message = notEnoughMemory(paramsC_.count);
        if (s.ready == 1)
            outcome.plotted = tableOf(side);
        return outcome;
    }
    s.ready = 1;
    outcome.plotted = tableOf(side);
    outcome.fields = fieldsOf(s.params);
    return outcome;
}

Result Workbench::makeText(const TextMaker& make) {
    try {
        std::string text;
        Result result = make(tableC_, paramsC_.count, text);
        if (result.ok)
            outText_.swap(text);
        return result;
    } catch (const std::bad_alloc&) {
        return Result::failure(notEnoughMemory(paramsC_.count));
    }
}
