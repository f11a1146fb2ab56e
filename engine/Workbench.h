#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/SideFields.h"
#include "engine/Table.h"
#include "engine/TableId.h"

// The new texts of a side's count, minimum and maximum fields after a transfer.
struct FieldTexts {
    std::string count;
    std::string minValue;
    std::string maxValue;
};

// C's minimum and maximum as its two labels show them.
struct BoundsTexts {
    std::string minValue;
    std::string maxValue;
};

// Everything a view shows after an operation, in this order: the box cleared, then the error
// message or the cross, the table plotted into its box, the new label and field texts.
struct Outcome {
    std::optional<TableId> missing;  // the table the button needs is not ready: nothing happened
    std::optional<TableId> cleared;
    std::string message;   // for the error window; empty when there is none
    bool crossed = false;  // the cleared box gets the failure cross of a spent True RND budget
    std::optional<TableId> plotted;
    std::optional<BoundsTexts> boundsC;
    std::optional<FieldTexts> fields;  // of the side that was plotted
    std::size_t placed = 0;  // values a crossed-out True RND run placed before its budget ran out
};

// The message of an operation that could not get the memory for a table of that count.
std::string notEnoughMemory(double count);

// The same message for that many values.
std::string notEnoughMemoryFor(std::size_t values);

// The main window's state and its operations, one per button, without any window: the tables,
// their parameter sets and ready flags and the degree factor. A view
// reads the fields, calls an operation and shows its outcome; nothing else changes the state.
// An operation that runs out of memory leaves every table and flag as it was.
// Real is the precision of tables A and B and of every parameter set: float in the window's
// arithmetic (Workbench), double in the exact one (DoubleWorkbench); C holds doubles in both.
template <typename Real>
class BasicWorkbench {
public:
    using Params = BasicParamSet<Real>;
    using SideTable = Table<Real>;

    explicit BasicWorkbench(RandomSource& random) : random_(random) {}

    // Start-up: the degree factor, and every ready flag cleared.
    void start();

    // How later fills sweep their angles; the window keeps the accumulated angles that stop one
    // step short of the end angle.
    void setSweep(Sweep sweep) { sweep_ = sweep; }

    // The frames of a wavetable that later formulas see, frameSize values each; 0, as the window
    // keeps it, makes every table one frame.
    void setFrameSize(std::size_t frameSize) { frameSize_ = frameSize; }

    // "Sine", "RND" or "True RND" of a side, from the texts of its five fields. beforeFill runs
    // once the checks have passed, just before the table is filled.
    Outcome generate(Side side, Generator generator, const SideFields& fields,
                     const std::function<void()>& beforeFill = {});

    // A side from a formula over the texts of its five fields; the window has no such button.
    Outcome generateFormula(Side side, const SideFields& fields, const std::string& formula);

    // "A" and "B": C becomes a copy of the side.
    Outcome copy(Side side);

    // C as "A" or "B" makes it, from a side that nothing reads afterwards: C takes the side's
    // values, and the side is left empty and not ready.
    Outcome moveToC(Side side);

    // "A+B", "A-B", "B-A", "A+B/2" and "MIX".
    Outcome combine(Combination combination);

    // C from a formula over A and B, as the combinations make it; it needs only the tables the
    // formula reads (formulaSources).
    Outcome combineFormula(const std::string& formula);

    // "<- A" and "B ->": the side becomes a copy of C.
    Outcome transfer(Side side);

    const SideTable& table(Side side) const { return sides_[index(side)].table; }
    const Params& params(Side side) const { return sides_[index(side)].params; }
    std::int16_t ready(Side side) const { return sides_[index(side)].ready; }
    const DoubleTable& tableC() const { return tableC_; }
    const Params& paramsC() const { return paramsC_; }
    std::int16_t readyC() const { return readyC_; }
    float degToRad() const { return degToRad_; }

private:
    struct SideState {
        SideTable table;
        Params params;
        std::int16_t ready = 0;
    };

    static std::size_t index(Side side) { return side == Side::A ? 0 : 1; }
    SideState& state(Side side) { return sides_[index(side)]; }

    // copy and moveToC: C from the side, through copyToC or takeIntoC.
    template <typename ToC>
    Outcome fromSide(Side side, ToC toC);

    // Remakes C with `make`, which fills it and sets its parameters: on success C is ready and
    // plotted, on a refusal it is not, and out of memory (for count values) nothing changes.
    Outcome remakeC(Outcome outcome, Real count, const std::function<Result(Params&)>& make);

    RandomSource& random_;
    std::array<SideState, 2> sides_;
    DoubleTable tableC_;
    Params paramsC_;
    std::int16_t readyC_ = 0;
    float degToRad_ = 0;
    Sweep sweep_;
    std::size_t frameSize_ = 0;
};

using Workbench = BasicWorkbench<float>;
using DoubleWorkbench = BasicWorkbench<double>;
