#include "engine/Workbench.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "fakes/ScriptedRandomSource.h"
#include "output/Render.h"

namespace {

const SideFields defaultsA{"0", "359", "256", "0", "63"};
const SideFields defaultsB{"0", "719", "256", "0", "63"};

class WorkbenchTest : public ::testing::Test {
protected:
    WorkbenchTest() { workbench.start(); }

    // Declared before the workbench, which draws from this very object: members are built in this
    // order and destroyed in reverse, so the source outlives its user.
    SeededRandomSource random{7};
    Workbench workbench{random};
};

TEST_F(WorkbenchTest, TheFillHookRunsOnlyOnceTheChecksHavePassed) {
    int hooks = 0;
    const auto hook = [&] { ++hooks; };
    Outcome refused =
        workbench.generate(Side::A, Generator::Sine, {"0", "359", "0", "0", "63"}, hook);
    EXPECT_EQ(refused.message, "The # of Values is lower than 1");
    // A refused click still asks for the box of A to be cleared, but for nothing to be plotted.
    EXPECT_EQ(refused.cleared, TableId::A);
    EXPECT_FALSE(refused.plotted);
    EXPECT_EQ(hooks, 0);

    const Outcome made = workbench.generate(Side::A, Generator::Sine, defaultsA, hook);
    EXPECT_TRUE(made.message.empty());
    EXPECT_EQ(made.plotted, TableId::A);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(workbench.ready(Side::A), 1);
    EXPECT_EQ(workbench.table(Side::A)[0], 31.5f);
}

// Draws that are always 0 place the value 0 once; every draw after it repeats it, until the
// budget of floor(4 x 5) = 20 repeats is spent.
TEST(WorkbenchCross, ASpentTrueRndBudgetCrossesTheBoxAndSaysHowManyValuesItPlaced) {
    ScriptedRandomSource zeros({0.0f});
    Workbench workbench(zeros);
    workbench.start();
    const Outcome outcome =
        workbench.generate(Side::B, Generator::UniqueRandom, {"0", "0", "3", "0", "4"});
    EXPECT_TRUE(outcome.crossed);
    EXPECT_EQ(outcome.cleared, TableId::B);
    EXPECT_FALSE(outcome.plotted);
    // Giving up comes with no message, so a caller has to look at crossed and not take an empty
    // message for success.
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(outcome.placed, 1u);
    // The first draw places 0, 20 repeats use up the budget, and one further draw is made before
    // the fill gives up.
    EXPECT_EQ(zeros.draws(), 22u);
    EXPECT_EQ(workbench.ready(Side::B), 0);
}

TEST_F(WorkbenchTest, CopiesCombinationsAndTransfersSayWhatToShow) {
    workbench.generate(Side::A, Generator::Sine, defaultsA);
    // B gets the fields of A, so the two tables are equal and A - B further down is zero
    // throughout.
    workbench.generate(Side::B, Generator::Sine, defaultsA);

    const Outcome copied = workbench.copy(Side::A);
    EXPECT_EQ(copied.cleared, TableId::C);
    EXPECT_EQ(copied.plotted, TableId::C);
    // Fatal when empty, as the lines below dereference it.
    ASSERT_TRUE(copied.boundsC);
    EXPECT_EQ(copied.boundsC->minValue, "0");
    EXPECT_EQ(copied.boundsC->maxValue, "63");

    const Outcome cancelled = workbench.combine(Combination::AMinusB);
    EXPECT_EQ(cancelled.message, "Bad combination. Values cross each other out");
    EXPECT_EQ(cancelled.cleared, TableId::C);
    EXPECT_FALSE(cancelled.plotted);
    EXPECT_FALSE(cancelled.boundsC);
    EXPECT_EQ(workbench.readyC(), 0);
    // The failed combination has left C not ready, so there is nothing to transfer.
    EXPECT_FALSE(workbench.transfer(Side::B).plotted);

    // C has to be made again, because the cancelled combination took its ready flag away.
    workbench.copy(Side::A);
    const Outcome transferred = workbench.transfer(Side::B);
    EXPECT_EQ(transferred.cleared, TableId::B);
    EXPECT_EQ(transferred.plotted, TableId::B);
    ASSERT_TRUE(transferred.fields);
    EXPECT_EQ(transferred.fields->count, "256");
    EXPECT_EQ(transferred.fields->minValue, "0");
    EXPECT_EQ(transferred.fields->maxValue, "63");
    // B went from single to double precision in C and back, which loses nothing, so the tables
    // match exactly.
    EXPECT_EQ(workbench.table(Side::B), workbench.table(Side::A));
}

TEST_F(WorkbenchTest, NothingHappensWithoutTheTablesAnOperationNeeds) {
    const Outcome copy = workbench.copy(Side::A);
    EXPECT_EQ(copy.cleared, TableId::C);
    EXPECT_FALSE(copy.plotted);
    EXPECT_FALSE(workbench.combine(Combination::Mix).plotted);
    const Outcome transfer = workbench.transfer(Side::A);
    EXPECT_FALSE(transfer.cleared);
    EXPECT_FALSE(transfer.plotted);
    EXPECT_EQ(workbench.readyC(), 0);
}

// C takes A's values and parameters as a copy has them, the slot past them zero; A is left empty
// and not ready, so a button that needs it does nothing, and an A made anew leaves C as it was.
template <typename Bench>
void expectMovedIntoC(const char* arithmetic) {
    SCOPED_TRACE(arithmetic);
    SeededRandomSource random{7};
    Bench workbench(random);
    workbench.start();
    // The middle, max, middle and min of a sine over 0, 90, 180 and 270 degrees.
    workbench.generate(Side::A, Generator::Sine, {"0", "360", "4", "0", "200"});
    const std::array<double, 5> slots{100, 200, 100, 0, 0};
    const auto expectSlotsOfC = [&] {
        ASSERT_EQ(workbench.tableC().size(), slots.size());
        for (std::size_t k = 0; k < slots.size(); ++k)
            EXPECT_NEAR(workbench.tableC()[k], slots[k], 1e-4) << "slot " << k;
    };

    const Outcome moved = workbench.moveToC(Side::A);
    EXPECT_EQ(moved.cleared, TableId::C);
    EXPECT_EQ(moved.plotted, TableId::C);
    ASSERT_TRUE(moved.boundsC);
    EXPECT_EQ(moved.boundsC->minValue, "0");
    EXPECT_EQ(moved.boundsC->maxValue, "200");
    EXPECT_EQ(workbench.readyC(), 1);
    EXPECT_EQ(workbench.paramsC().count, 4);
    expectSlotsOfC();
    EXPECT_EQ(workbench.ready(Side::A), 0);
    EXPECT_TRUE(workbench.table(Side::A).empty());

    EXPECT_EQ(workbench.copy(Side::A).missing, TableId::A);
    EXPECT_EQ(workbench.moveToC(Side::A).missing, TableId::A);
    EXPECT_EQ(workbench.readyC(), 1);
    workbench.generate(Side::A, Generator::Sine, {"0", "360", "4", "0", "20"});
    EXPECT_EQ(workbench.ready(Side::A), 1);
    expectSlotsOfC();
}

TEST(WorkbenchMove, CTakesTheSideAsACopyWouldHaveIt) {
    expectMovedIntoC<Workbench>("singles");
    expectMovedIntoC<DoubleWorkbench>("doubles");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

// The bytes of address space the process has mapped now.
long mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    // The first number in statm is the total size of the process in pages, hence the
    // multiplication by the page size.
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// Runs the check in a child, which calls limitMemory to let its address space grow by only
// `headroom` bytes more from then on; the child's report of what went wrong comes back, empty
// when all held.
std::string inChild(
    long headroom,
    const std::function<std::string(Workbench&, const std::function<void()>&)>& check) {
    // The child writes its report into report[1] and the parent reads it from report[0]. A failure
    // recorded by gtest in the child would be lost with the child's memory, so plain text is
    // passed instead.
    int report[2];
    if (pipe(report) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        SeededRandomSource random(3);
        Workbench workbench(random);
        workbench.start();
        std::string failures;
        const auto limitMemory = [&] {
            // Measured when the check calls it, so whatever the set-up has mapped by then does not
            // count against the headroom.
            const auto limit = static_cast<rlim_t>(mappedBytes() + headroom);
            const rlimit memory{limit, limit};
            if (setrlimit(RLIMIT_AS, &memory) != 0)
                failures += "no limit: " + std::to_string(errno) + "; ";
        };
        failures += check(workbench, limitMemory);
        const ssize_t written = write(report[1], failures.data(), failures.size());
        // _exit skips destructors, exit handlers and the flushing of stdio buffers copied from the
        // parent, whose text would otherwise be printed twice. It also keeps the child from going
        // on with the remaining tests. A report not written in full gives status 1.
        _exit(written == static_cast<ssize_t>(failures.size()) ? 0 : 1);
    }
    // The parent has to close its own writing end first: read reports the end of the data only
    // once no process holds that end open.
    close(report[1]);
    std::string failures;
    char buffer[256];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, static_cast<std::size_t>(got));
    close(report[0]);
    int status = 0;
    // Waited for after the reading, since a child with more to report than the pipe holds would
    // block until someone reads.
    waitpid(child, &status, 0);
    // Catches a child killed by a signal, which may have sent no report at all and would otherwise
    // look like a success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failures += "the child did not end normally";
    return failures;
}

// Everything a workbench holds, bit for bit.
struct State {
    // Copies all three tables, so it must be built before the memory limit is set.
    explicit State(const Workbench& w)
        : tableA(w.table(Side::A)),
          tableB(w.table(Side::B)),
          tableC(w.tableC()),
          params{w.params(Side::A), w.params(Side::B), w.paramsC()},
          ready{w.ready(Side::A), w.ready(Side::B), w.readyC()} {}
    // Compared in place: a second copy would not fit under the limit.
    bool stillIn(const Workbench& w) const {
        const ParamSet now[3] = {w.params(Side::A), w.params(Side::B), w.paramsC()};
        const std::array<std::int16_t, 3> readyNow{w.ready(Side::A), w.ready(Side::B), w.readyC()};
        return tableA == w.table(Side::A) && tableB == w.table(Side::B) && tableC == w.tableC() &&
               std::memcmp(params, now, sizeof params) == 0 && ready == readyNow;
    }
    SingleTable tableA;
    SingleTable tableB;
    DoubleTable tableC;
    ParamSet params[3];
    std::array<std::int16_t, 3> ready;
};

// Returns text instead of stopping, so results can be joined with + and one report names all the
// conditions that failed.
std::string expect(bool holds, const std::string& what) {
    return holds ? "" : what + "; ";
}

const SideFields full{"0", "359", "16777216", "0", "63"};
// 16777216 values of 4 bytes are 64 MiB. Table C holds doubles and needs twice that, 128 MiB, for
// the same count.
constexpr long tableOfFloats = 16777216L * 4;

// A click that cannot get the memory for its table reports it and leaves every table, flag and
// text as it was; the old table is drawn again.
TEST(WorkbenchMemory, AClickThatRunsOutOfMemoryLeavesEverythingAsItWas) {
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
    struct Case {
        const char* name;
        long headroom;
        std::function<std::string(Workbench&)> setUp;
        std::function<Outcome(Workbench&)> click;
        bool ready;  // whether the table the click makes was ready, and so is drawn again
    };
    const auto smallA = [](Workbench& w) {
        w.generate(Side::A, Generator::Sine, defaultsA);
        w.copy(Side::A);
        return std::string();
    };
    const auto fullAB = [](Workbench& w) {
        w.generate(Side::A, Generator::Sine, full);
        w.generate(Side::B, Generator::Sine, full);
        return expect(w.ready(Side::A) == 1 && w.ready(Side::B) == 1, "A and B made");
    };
    // A stays small: a table that was once as large keeps its storage, and needs no more.
    const auto fullC = [](Workbench& w) {
        w.generate(Side::A, Generator::Sine, defaultsA);
        w.generate(Side::B, Generator::Sine, full);
        w.copy(Side::B);
        return expect(w.readyC() == 1, "C made");
    };
    const auto fullAWithSmallC = [](Workbench& w) {
        w.generate(Side::A, Generator::Sine, full);
        w.generate(Side::B, Generator::Sine, defaultsA);
        w.copy(Side::B);
        return expect(w.ready(Side::A) == 1 && w.readyC() == 1, "A and C made");
    };
    const Case cases[] = {
        {"Sine", tableOfFloats / 2, smallA,
         [](Workbench& w) { return w.generate(Side::A, Generator::Sine, full); }, true},
        {"True RND", tableOfFloats / 2, smallA,
         [](Workbench& w) {
             return w.generate(Side::A, Generator::UniqueRandom,
                               {"0", "0", "16777216", "0", "16777216"});
         },
         true},
        {"A+B", tableOfFloats, fullAB, [](Workbench& w) { return w.combine(Combination::Sum); },
         false},
        {"A", tableOfFloats, fullAB, [](Workbench& w) { return w.copy(Side::A); }, false},
        {"<- A", tableOfFloats / 2, fullC, [](Workbench& w) { return w.transfer(Side::A); }, true},
        {"A taken into C", tableOfFloats, fullAWithSmallC,
         [](Workbench& w) { return w.moveToC(Side::A); }, true},
    };
    for (const Case& c : cases) {
        const auto check = [&](Workbench& w, const std::function<void()>& limitMemory) {
            const std::string setUp = c.setUp(w);
            const State before(w);
            limitMemory();
            const Outcome outcome = c.click(w);
            return expect(outcome.message == "Not enough memory for 16777216 values",
                          "the message, not '" + outcome.message + "'") +
                   expect(before.stillIn(w), "every table, flag and text kept") +
                   expect(outcome.plotted.has_value() == c.ready, "the old table drawn again") +
                   setUp;
        };
        EXPECT_EQ(inChild(c.headroom, check), "") << c.name;
    }
}

TEST(WorkbenchMemory, AnExportTextThatRunsOutOfMemoryLeavesTheOldText) {
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
    const auto check = [](Workbench& w, const std::function<void()>& limitMemory) {
        const OutputOptions rounded;
        const auto render = [&](std::string& text) {
            return renderTable(valuesOfC(w.tableC(), w.paramsC().count), rounded, text);
        };
        w.generate(Side::A, Generator::Sine, {"0", "359", "9", "0", "63"});
        w.copy(Side::A);
        std::string text;
        render(text);
        // A copy to compare with, as the second render is given the same string to fill.
        const std::string small = text;
        w.generate(Side::A, Generator::Sine, full);
        w.copy(Side::A);
        // Set only after the large C is made, so it is the text that does not fit and not the
        // table.
        limitMemory();
        const Result result = render(text);
        return expect(!result.ok && result.message == "Not enough memory for 16777216 values",
                      "the message, not '" + result.message + "'") +
               expect(text == small && small.starts_with("DC.B  32,"), "the old text kept");
    };
    EXPECT_EQ(inChild(tableOfFloats, check), "");
}

// Draws as the script says until it is told to fail, then runs out of memory as a source that
// needs memory for its draws would, once the table of the click is made.
class FailingRandomSource : public ScriptedRandomSource {
public:
    FailingRandomSource() : ScriptedRandomSource({0.25f, 0.5f, 0.75f, 0.125f}) {}
    // Starts off, so that a test can first make a good table and then switch the failure on.
    bool failing = false;
    float draw() override {
        if (failing)
            throw std::bad_alloc();
        return ScriptedRandomSource::draw();
    }
};

TEST(WorkbenchMemory, ARandomFillWhoseSourceFailsAfterTheTableIsMadeLeavesEverythingAsItWas) {
    for (const Generator generator : {Generator::FreeRandom, Generator::UniqueRandom}) {
        FailingRandomSource random;
        Workbench w(random);
        w.start();
        // The scripted draws 0.25, 0.5, 0.75 and 0.125 of a range of 8 are 2, 4, 6 and 1: four
        // different values, so the first fill succeeds.
        ASSERT_EQ(w.generate(Side::A, Generator::UniqueRandom, {"0", "0", "4", "0", "8"}).plotted,
                  TableId::A);
        w.copy(Side::A);
        const State before(w);
        random.failing = true;
        // Count, min and max all differ from those of the first fill, so a parameter set or table
        // stored too early would not match the snapshot.
        const Outcome outcome = w.generate(Side::A, generator, {"0", "0", "6", "10", "20"});
        EXPECT_EQ(outcome.message, "Not enough memory for 6 values");
        EXPECT_TRUE(before.stillIn(w)) << "every table, flag and parameter set kept";
        EXPECT_EQ(w.ready(Side::A), 1);
        EXPECT_EQ(outcome.plotted, TableId::A) << "the old table drawn again";
    }
}

}  // namespace
