#include "cli/Run.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Header.h"
#include "cli/Output.h"
#include "cli/SizedOutput.h"
#include "engine/FixedSeedRandomSource.h"
#include "engine/FormulaTable.h"
#include "engine/Table.h"
#include "engine/Workbench.h"
#include "output/AssemblerText.h"
#include "output/OutputStats.h"
#include "output/SizedTable.h"

namespace {

// The window's button does nothing without the table it needs; the command says which is missing.
RunEnd missing(const Step& step, TableId table) {
    static constexpr const char* needed[] = {"A: add an --a", "B: add a --b", "C: add a --c"};
    return {exitUsage,
            step.written() + ": no table " + needed[static_cast<int>(table)] + " step before it"};
}

class StepRunner {
public:
    StepRunner(Workbench& workbench, const Step& step) : workbench_(workbench), step_(step) {}

    RunEnd operator()(const GenerateStep& generate) {
        const Outcome outcome =
            workbench_.generate(generate.side, generate.generator, generate.fields);
        if (outcome.crossed) {
            const std::size_t wanted = valueCount(workbench_.params(generate.side).count);
            return {exitBudgetSpent, step_.written() + ": True RND placed " +
                                         std::to_string(outcome.placed) + " of " +
                                         std::to_string(wanted) +
                                         " values before its repeat budget ran out"};
        }
        return refused(outcome);
    }

    RunEnd operator()(const FormulaStep& formula) {
        return refused(workbench_.generateFormula(formula.side, formula.fields, formula.formula));
    }

    RunEnd operator()(const CopyStep& copy) {
        if (workbench_.ready(copy.side) == 0)
            return missing(step_, tableOf(copy.side));
        return refused(workbench_.copy(copy.side));
    }

    RunEnd operator()(const CombineStep& combine) {
        for (const Side side : {Side::A, Side::B}) {
            if (workbench_.ready(side) == 0)
                return missing(step_, tableOf(side));
        }
        return refused(workbench_.combine(combine.combination));
    }

    RunEnd operator()(const FormulaCombineStep& combine) {
        FormulaSources sources;
        if (formulaSources(combine.formula, sources).ok) {
            if (sources.a && workbench_.ready(Side::A) == 0)
                return missing(step_, TableId::A);
            if (sources.b && workbench_.ready(Side::B) == 0)
                return missing(step_, TableId::B);
        }
        return refused(workbench_.combineFormula(combine.formula));
    }

    RunEnd operator()(const TransferStep& transfer) {
        if (workbench_.readyC() == 0)
            return missing(step_, TableId::C);
        return refused(workbench_.transfer(transfer.side));
    }

private:
    RunEnd refused(const Outcome& outcome) const {
        if (outcome.message.empty())
            return {};
        return {exitUsage, step_.written() + ": " + outcome.message};
    }

    Workbench& workbench_;
    const Step& step_;
};

// One line after the output; it goes where messages go, so the output stays the table alone.
void writeStats(const OutputStats& stats) {
    std::fprintf(stderr, "tarvenna-table: %s\n", statsLine(stats).c_str());
}

// The window's text of C, with the label line and the indent before each directive.
RunEnd writeFormText(const Command& command, std::uint32_t seed, Workbench& workbench) {
    const OutputOptions& output = command.output;
    const std::string directive =
        output.indent.value_or("") + output.directive.value_or(windowDirective) + " ";
    if (Result made = workbench.makeText(assemblerText(output.form, directive)); !made.ok)
        return {exitUsage, formOption(output.form) + ": " + made.message};
    const std::string header = output.header ? headerLine(command, seed) : std::string();
    const std::string label = output.label.empty() ? std::string() : output.label + "\n";
    const std::string& text = workbench.outText();
    const std::string_view ending = text.empty() || text.back() != '\n' ? "\n" : "";
    OutputStats stats;
    if (output.stats) {
        if (Result r = formStats(valuesOfC(workbench.tableC(), workbench.paramsC().count),
                                 output.form, stats);
            !r.ok) {
            return {exitUsage, formOption(output.form) + ": " + r.message};
        }
    }
    const std::array<std::string_view, 4> pieces{header, label, text, ending};
    if (Result written = writeOutput(output.destination, pieces); !written.ok)
        return {exitWriteFailed, written.message};
    if (output.stats)
        writeStats(stats);
    return {};
}

// Whole numbers of the size, as text or raw bytes.
RunEnd writeSized(const Command& command, std::uint32_t seed, Workbench& workbench) {
    const OutputOptions& output = command.output;
    SizedTable table;
    if (Result made = workbench.makeText(sizedOutput(
            output, output.header ? headerCommand(command, seed) : std::string(), table));
        !made.ok) {
        return {exitUsage, made.message};
    }
    const std::string_view text = workbench.outText();
    if (Result written = writeOutput(output.destination, {&text, 1}); !written.ok)
        return {exitWriteFailed, written.message};
    if (output.stats)
        writeStats(sizedStats(valuesOfC(workbench.tableC(), workbench.paramsC().count), table));
    return {};
}

}  // namespace

RunEnd runCommand(const Command& command, std::uint32_t seed) {
    FixedSeedRandomSource random(seed);
    Workbench workbench(random);
    workbench.start();
    workbench.setSineAngles(command.angles);
    for (const Step& step : command.steps) {
        if (RunEnd end = std::visit(StepRunner(workbench, step), step.action); end.status != 0)
            return end;
    }
    if (workbench.readyC() == 0)
        return {exitUsage, "no table C: add a --c step"};
    if (command.output.sized)
        return writeSized(command, seed, workbench);
    return writeFormText(command, seed, workbench);
}
