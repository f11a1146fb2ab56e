/*
 * Runs a command's steps on one workbench and renders table C into a sink. Each step is dispatched
 * by its type to a runner that turns the workbench's outcome into an exit status and a message,
 * and the first failure ends the run. For a real run the sink is the command's destination, which
 * is finished only after the rendering succeeded; statistics come last.
 */
#include "cli/Run.h"

#include <cstdio>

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

// Runs one step; a message names it as stepInMessage does.
class StepRunner {
public:
    StepRunner(Workbench& workbench, std::string step)
        : workbench_(workbench), step_(std::move(step)) {}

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

    RunEnd operator()(const CopyStep& copy) { return ended(workbench_.copy(copy.side)); }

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

    // Held by reference: the workbench must outlive the runner, which renderCommand makes afresh
    // for each step.
    Workbench& workbench_;
    std::string step_;
};

// One line after the output; it goes where messages go, so the output stays the table alone.
void writeStats(const OutputStats& stats) {
    std::fprintf(stderr, "tarvenna-table: %s\n", statsLine(stats).c_str());
}

}  // namespace

RunEnd renderCommand(const Command& command, std::uint32_t seed,
                     std::span<const Format> formatTable, PieceSink& sink, OutputStats* stats) {
    // Declared before the workbench that draws from it, so it is destroyed after it. All random
    // steps share it, so adding or moving one changes the numbers of those after it.
    MersenneRandomSource random(Reseed::KeepSequence, seed);
    Workbench workbench(random);
    workbench.start();
    workbench.setSineAngles(command.angles);
    const std::size_t steps = command.steps.size();
    for (std::size_t i = 0; i < steps; ++i) {
        const Step& step = command.steps[i];
        // Steps are numbered from 1 in messages.
        StepRunner runner(workbench, stepInMessage(step, i + 1, steps));
        if (RunEnd end = std::visit(runner, step.action); end.status != 0)
            return end;
    }
    if (workbench.readyC() == 0)
        return {exitUsage, "no table C: add a --c step"};

    // A copy, since the command is const and the header line has to be filled in. It is given the
    // seed in use, even one the user never named, so that the command it shows makes the same
    // numbers.
    OutputOptions options = command.output;
    if (command.header)
        options.header = headerCommand(command, seed);
    if (Result r = renderPieces(valuesOfC(workbench.tableC(), workbench.paramsC().count), options,
                                formatTable, sink, stats);
        !r.ok) {
        // Without a size the message is the window's, which names no option.
        return {exitUsage, options.size ? r.message
                                        : formOption(options.form, options.doublePrecision) + ": " +
                                              r.message};
    }
    return {};
}

RunEnd runCommand(const Command& command, std::uint32_t seed, std::span<const Format> formatTable) {
    OutputDestination output(command.destination);
    OutputStats stats;
    // Returning without finish leaves an existing file as it was.
    if (RunEnd end =
            renderCommand(command, seed, formatTable, output, command.stats ? &stats : nullptr);
        end.status != exitSuccess)
        return end;
    if (Result r = output.finish(); !r.ok)
        return {exitWriteFailed, r.message};
    // Waits for finish, so no statistics are shown for output that could not be written.
    if (command.stats)
        writeStats(stats);
    return {};
}
