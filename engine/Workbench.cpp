#include "engine/Workbench.h"

#include <new>
#include <utility>

#include "engine/FormulaTable.h"
#include "engine/NumberServices.h"

namespace {

template <typename Real>
BoundsTexts boundsOf(const BasicParamSet<Real>& paramsC) {
    return {plainNumberText(paramsC.minValue), plainNumberText(paramsC.maxValue)};
}

template <typename Real>
FieldTexts fieldsOf(const BasicParamSet<Real>& params) {
    return {plainNumberText(params.count), plainNumberText(params.minValue),
            plainNumberText(params.maxValue)};
}

// A click that could not get the memory for its table: the message, and the table it leaves,
// drawn again while it is still usable.
Outcome outOfMemory(Outcome outcome, double count, TableId table, std::int16_t ready) {
    outcome.message = notEnoughMemory(count);
    if (ready == 1)
        outcome.plotted = table;
    return outcome;
}

}  // namespace

std::string notEnoughMemory(double count) {
    return notEnoughMemoryFor(valueCount(count));
}

std::string notEnoughMemoryFor(std::size_t values) {
    return "Not enough memory for " + std::to_string(values) + " values";
}

template <typename Real>
void BasicWorkbench<Real>::start() {
    degToRad_ = degreeFactor;
    sides_[0].ready = 0;
    sides_[1].ready = 0;
    readyC_ = 0;
}

// The parameter sets are worked on in copies and stored once the operation has all the memory
// it needs; the tables are reallocated so that they stay as they were until then. A random fill
// can still fail once its table is made, for its own memory or in the random source, so it fills
// a table of its own that takes the side's place only when the fill is done.
template <typename Real>
Outcome BasicWorkbench<Real>::generate(Side side, Generator generator, const SideFields& fields,
                                       const std::function<void()>& beforeFill) {
    SideState& s = state(side);
    Outcome outcome;
    outcome.cleared = tableOf(side);
    Params params = s.params;
    SideTable ownTable;
    SideTable& table = generator == Generator::Sine ? s.table : ownTable;
    GenerateResult result;
    try {
        result =
            ::generate(generator, fields, params, table, random_, degToRad_, sweep_, beforeFill);
    } catch (const std::bad_alloc&) {
        return outOfMemory(std::move(outcome), params.count, tableOf(side), s.ready);
    }
    s.params = params;
    if (result.outcome != GenerateResult::Outcome::Refused && &table == &ownTable)
        s.table.swap(ownTable);
    switch (result.outcome) {
        case GenerateResult::Outcome::Refused:
            outcome.message = std::move(result.message);
            s.ready = 0;
            return outcome;
        case GenerateResult::Outcome::Exhausted:
            outcome.crossed = true;
            outcome.placed = result.placed;
            s.ready = 0;
            return outcome;
        case GenerateResult::Outcome::Ready:
            break;
    }
    s.ready = 1;
    outcome.plotted = tableOf(side);
    return outcome;
}

template <typename Real>
Outcome BasicWorkbench<Real>::generateFormula(Side side, const SideFields& fields,
                                              const std::string& formula) {
    SideState& s = state(side);
    Outcome outcome;
    outcome.cleared = tableOf(side);
    Params params = s.params;
    Result result;
    try {
        result = generateFromFormula(formula, fields, params, s.table, sweep_.end, frameSize_);
    } catch (const std::bad_alloc&) {
        return outOfMemory(std::move(outcome), params.count, tableOf(side), s.ready);
    }
    s.params = params;
    if (!result.ok) {
        outcome.message = std::move(result.message);
        s.ready = 0;
        return outcome;
    }
    s.ready = 1;
    outcome.plotted = tableOf(side);
    return outcome;
}

template <typename Real>
template <typename ToC>
Outcome BasicWorkbench<Real>::fromSide(Side side, ToC toC) {
    Outcome outcome;
    outcome.cleared = TableId::C;
    SideState& s = state(side);
    if (s.ready == 0) {
        outcome.missing = tableOf(side);
        return outcome;
    }
    Params params;
    try {
        toC(s.table, s.params, tableC_, params);
    } catch (const std::bad_alloc&) {
        return outOfMemory(std::move(outcome), s.params.count, TableId::C, readyC_);
    }
    paramsC_ = params;
    readyC_ = 1;
    outcome.plotted = TableId::C;
    outcome.boundsC = boundsOf(paramsC_);
    return outcome;
}

template <typename Real>
Outcome BasicWorkbench<Real>::copy(Side side) {
    return fromSide(side, [](const SideTable& table, const Params& params, DoubleTable& tableC,
                             Params& paramsC) { copyToC(table, params, tableC, paramsC); });
}

template <typename Real>
Outcome BasicWorkbench<Real>::moveToC(Side side) {
    return fromSide(
        side, [&](SideTable& table, const Params& params, DoubleTable& tableC, Params& paramsC) {
            takeIntoC(table, params, tableC, paramsC);
            state(side).ready = 0;
        });
}

template <typename Real>
Outcome BasicWorkbench<Real>::combine(Combination combination) {
    Outcome outcome;
    outcome.cleared = TableId::C;
    const SideState& a = sides_[0];
    const SideState& b = sides_[1];
    if (a.ready == 0 || b.ready == 0) {
        outcome.missing = a.ready == 0 ? TableId::A : TableId::B;
        return outcome;
    }
    return remakeC(std::move(outcome), a.params.count, [&](Params& params) {
        return ::combine(combination, a.table, a.params, b.table, b.params, tableC_, params);
    });
}

template <typename Real>
Outcome BasicWorkbench<Real>::combineFormula(const std::string& formula) {
    Outcome outcome;
    outcome.cleared = TableId::C;
    FormulaSources sources;
    if (Result r = formulaSources(formula, sources); !r.ok) {
        readyC_ = 0;
        outcome.message = std::move(r.message);
        return outcome;
    }
    const SideState& a = sides_[0];
    const SideState& b = sides_[1];
    if ((sources.a && a.ready == 0) || (sources.b && b.ready == 0)) {
        outcome.missing = sources.a && a.ready == 0 ? TableId::A : TableId::B;
        return outcome;
    }
    return remakeC(std::move(outcome), (sources.a ? a : b).params.count, [&](Params& params) {
        return combineFromFormula(formula, a.table, a.params, b.table, b.params, tableC_, params,
                                  frameSize_);
    });
}

template <typename Real>
Outcome BasicWorkbench<Real>::remakeC(Outcome outcome, Real count,
                                      const std::function<Result(Params&)>& make) {
    Params params = paramsC_;
    Result result;
    try {
        result = make(params);
    } catch (const std::bad_alloc&) {
        return outOfMemory(std::move(outcome), count, TableId::C, readyC_);
    }
    paramsC_ = params;
    if (!result.ok) {
        readyC_ = 0;
        outcome.message = std::move(result.message);
        return outcome;
    }
    readyC_ = 1;
    outcome.plotted = TableId::C;
    outcome.boundsC = boundsOf(paramsC_);
    return outcome;
}

template <typename Real>
Outcome BasicWorkbench<Real>::transfer(Side side) {
    if (readyC_ == 0) {
        Outcome outcome;
        outcome.missing = TableId::C;
        return outcome;
    }
    SideState& s = state(side);
    Outcome outcome;
    outcome.cleared = tableOf(side);
    Params params = s.params;
    try {
        transferFromC(tableC_, paramsC_, s.table, params);
    } catch (const std::bad_alloc&) {
        return outOfMemory(std::move(outcome), paramsC_.count, tableOf(side), s.ready);
    }
    s.params = params;
    s.ready = 1;
    outcome.plotted = tableOf(side);
    outcome.fields = fieldsOf(s.params);
    return outcome;
}

template class BasicWorkbench<float>;
template class BasicWorkbench<double>;
