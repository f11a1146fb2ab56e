#include "cli/Run.h"

#include <array>
#include <string_view>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Header.h"
#include "cli/Output.h"
#include "engine/FixedSeedRandomSource.h"
#include "engine/Table.h"
#include "engine/Workbench.h"
#include "output/AssemblerText.h"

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

}  // namespace

RunEnd runCommand(const Command& command, std::uint32_t seed) {
    FixedSeedRandomSource random(seed);
    Workbench workbench(random);
    workbench.start();
    for (const Step& step : command.steps) {
        if (RunEnd end = std::visit(StepRunner(workbench, step), step.action); end.status != 0)
            return end;
    }
    if (workbench.readyC() == 0)
        return {exitUsage, "no table C: add a --c step"};

    const OutputOptions& output = command.output;
    if (Result made = workbench.makeText(assemblerText(output.form, output.directive + " "));
        !made.ok) {
        return {exitUsage, formOption(output.form) + ": " + made.message};
    }
    const std::string header = output.header ? headerLine(command, seed) : std::string();
    const std::string& text = workbench.outText();
    const std::string_view ending = text.empty() || text.back() != '\n' ? "\n" : "";
    const std::array<std::string_view, 3> pieces{header, text, ending};
    if (Result written = writeOutput(output.destination, pieces); !written.ok)
        return {exitWriteFailed, written.message};
    return {};
}
