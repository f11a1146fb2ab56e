#include "cli/Run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <system_error>
#include <type_traits>

#include "cli/Choices.h"
#include "cli/ExitStatus.h"
#include "cli/Header.h"
#include "cli/Output.h"
#include "engine/MersenneRandomSource.h"
#include "engine/Table.h"
#include "engine/Workbench.h"
#include "output/OutputStats.h"
#include "output/Render.h"

namespace {

// The window's button does nothing without the table it needs; the command says which is missing.
RunEnd missing(const std::string& step, TableId table) {
    // Indexed by the value of TableId, so the order must stay that of the enum. For A the message
    // ends "no table A: add an --a step before it".
    static constexpr const char* needed[] = {"A: add an --a", "B: add a --b", "C: add a --c"};
    return {exitUsage, step + ": no table " + needed[static_cast<int>(table)] + " step before it"};
}

// Runs one step, before the steps `later`; a message names it as stepInMessage does.
template <typename Workbench>
class StepRunner {
public:
    StepRunner(Workbench& workbench, std::string step, std::span<const Step> later)
        : workbench_(workbench), step_(std::move(step)), later_(later) {}

    RunEnd operator()(const GenerateStep& generate) {
        const Outcome outcome =
            workbench_.generate(generate.side, generate.generator, generate.fields);
        if (outcome.crossed) {
            // The count is read back from the workbench because the step's own field may be empty,
            // which keeps the table's last value.
            const std::size_t wanted = valueCount(workbench_.params(generate.side).count);
            return {exitBudgetSpent, step_ + ": True RND placed " + std::to_string(outcome.placed) +
                                         " of " + std::to_string(wanted) +
                                         " values before its repeat budget ran out"};
        }
        return ended(outcome);
    }

    RunEnd operator()(const FormulaStep& formula) {
        return ended(workbench_.generateFormula(formula.side, formula.fields, formula.formula));
    }

    // Only C is rendered, so a side that no later step reads gives C its values instead of a
    // copy of them.
    RunEnd operator()(const CopyStep& copy) {
        const bool readLater = std::ranges::any_of(
            later_, [&](const Step& step) { return mayReadSide(step, copy.side); });
        return ended(readLater ? workbench_.copy(copy.side) : workbench_.moveToC(copy.side));
    }

    RunEnd operator()(const CombineStep& combine) {
        return ended(workbench_.combine(combine.combination));
    }

    RunEnd operator()(const FormulaCombineStep& combine) {
        return ended(workbench_.combineFormula(combine.formula));
    }

    RunEnd operator()(const TransferStep& transfer) {
        return ended(workbench_.transfer(transfer.side));
    }

private:
    RunEnd ended(const Outcome& outcome) const {
        // A missing table is reported before any message; an outcome with neither is a success,
        // the default RunEnd with status 0.
        if (outcome.missing)
            return missing(step_, *outcome.missing);
        if (outcome.message.empty())
            return {};
        return {exitUsage, step_ + ": " + outcome.message};
    }

    Workbench& workbench_;
    std::string step_;
    std::span<const Step> later_;
};

// One line after the output; it goes where messages go, so the output stays the table alone.
// A line asked for and lost is a failed write, as a lost table is.
Result writeStats(const OutputStats& stats) {
    if (std::fprintf(stderr, "tarvenna-table: %s\n", statsLine(stats).c_str()) >= 0 &&
        std::fflush(stderr) == 0)
        return Result::success();
    return Result::failure("standard error: " + std::generic_category().message(errno));
}

// Runs the steps in order on the workbench; the first that fails ends the run.
template <typename Workbench>
RunEnd runSteps(const Command& command, Sweep sweep, Workbench& workbench,
                MersenneRandomSource& random) {
    workbench.start();
    workbench.setSweep(sweep);
    workbench.setFrameSize(command.output.frameSize.value_or(0));
    const std::size_t steps = command.steps.size();
    for (std::size_t i = 0; i < steps; ++i) {
        for (const SeedAt& reseed : command.reseeds) {
            if (reseed.step == i)
                random = MersenneRandomSource(Reseed::KeepSequence, reseed.seed);
        }
        const Step& step = command.steps[i];
        StepRunner runner(workbench, stepInMessage(step, i + 1, steps),
                          std::span(command.steps).subspan(i + 1));
        if (RunEnd end = std::visit(runner, step.action); end.status != 0)
            return end;
    }
    if (workbench.readyC() == 0)
        return {exitUsage, "no table C: add a --c step"};
    return {};
}

// The steps run again in double with exact angles, where --stats measures a table of another
// arithmetic: the values the table's entries stand for. Empty where that run fails.
DoubleTable exactTableC(const Command& command, std::uint32_t seed) {
    MersenneRandomSource random(Reseed::KeepSequence, seed);
    DoubleWorkbench workbench(random);
    if (runSteps(command, {SineAngles::Exact, command.end}, workbench, random).status !=
        exitSuccess)
        return {};
    return workbench.tableC();
}

// C of the run, rendered into the sink; with stats, its errors against the exact values.
template <typename Workbench>
RunEnd renderWith(const Command& command, std::uint32_t seed, std::span<const Format> formatTable,
                  PieceSink& sink, OutputStats* stats) {
    MersenneRandomSource random(Reseed::KeepSequence, seed);
    Workbench workbench(random);
    const Sweep sweep = commandSweep(command);
    if (RunEnd end = runSteps(command, sweep, workbench, random); end.status != exitSuccess)
        return end;
    const std::span<const double> valuesC =
        valuesOfC(workbench.tableC(), workbench.paramsC().count);

    DoubleTable exact;
    std::span<const double> exactValues = valuesC;
    const bool exactAlready =
        std::is_same_v<Workbench, DoubleWorkbench> && sweep.angles == SineAngles::Exact;
    if (stats && !exactAlready) {
        exact = exactTableC(command, seed);
        if (exact.size() >= valuesC.size())
            exactValues = {exact.data(), valuesC.size()};
    }

    OutputOptions options = command.output;
    if (command.header)
        options.header = headerCommand(command, seed);
    if (Result r = renderPieces(valuesC, options, formatTable, sink, stats, exactValues); !r.ok) {
        // Without a size the message is the window's, which names no option.
        return {exitUsage, options.size ? r.message
                                        : formOption(options.form.value_or(NumberForm::Rounded),
                                                     options.doublePrecision) +
                                              ": " + r.message};
    }
    if (stats)
        stats->precision = choiceWord(precisionChoices(), commandPrecision(command));
    return {};
}

}  // namespace

RunEnd renderCommand(const Command& command, std::uint32_t seed,
                     std::span<const Format> formatTable, PieceSink& sink, OutputStats* stats) {
    if (commandPrecision(command) == Precision::Single)
        return renderWith<Workbench>(command, seed, formatTable, sink, stats);
    return renderWith<DoubleWorkbench>(command, seed, formatTable, sink, stats);
}

RunEnd runCommand(const Command& command, std::uint32_t seed, std::span<const Format> formatTable) {
    OutputDestination output(command.destination);
    OutputStats stats;
    if (RunEnd end =
            renderCommand(command, seed, formatTable, output, command.stats ? &stats : nullptr);
        end.status != exitSuccess)
        return end;
    if (Result r = output.finish(); !r.ok)
        return {exitWriteFailed, r.message};
    if (command.stats) {
        if (Result r = writeStats(stats); !r.ok)
            return {exitWriteFailed, r.message};
    }
    return {};
}
