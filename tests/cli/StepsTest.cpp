#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/OutputCases.h"
#include "cli/RunProgram.h"

namespace {

// Sines over 0, 90, 180 and 270 degrees: the middle, max, middle and min, as words 100, 200, 100
// and 0 of A and 10, 20, 10 and 0 of B.
const std::string sineA = "sine:0,360,4,0,200";
const std::string sineB = "sine:0,360,4,0,20";

struct StepsCase {
    const char* name;
    std::vector<std::string> steps;
    const char* words;
};

// A copy of a side into C, whatever comes after it, leaves C with the side's values and the side
// with them too for every later step that reads it, in either arithmetic.
TEST(Steps, ACopyOfASideLeavesItForTheStepsAfterIt) {
    const StepsCase cases[] = {
        {"the sum after it reads A",
         {"--a", sineA, "--c", "a", "--b", sineB, "--c", "a+b"},
         "110, 220, 110, 0"},
        {"A copied again", {"--a", sineA, "--c", "a", "--c", "a"}, "100, 200, 100, 0"},
        {"B copied between the copies of A",
         {"--a", sineA, "--b", sineB, "--c", "a", "--c", "b", "--c", "a"},
         "100, 200, 100, 0"},
        {"a formula after it reads A",
         {"--a", sineA, "--b", sineB, "--c", "a", "--c", "expr:a-b"},
         "90, 180, 90, 0"},
        {"A sent back from C and copied",
         {"--a", sineA, "--c", "a", "--to-a", "--c", "a"},
         "100, 200, 100, 0"},
        {"C sent to B and added to A",
         {"--a", sineA, "--c", "a", "--to-b", "--c", "a+b"},
         "200, 400, 200, 0"},
        {"nothing reads A after it", {"--a", sineA, "--c", "a", "--b", sineB}, "100, 200, 100, 0"},
        {"A made anew after it", {"--a", sineA, "--c", "a", "--a", sineB}, "100, 200, 100, 0"},
        {"C from B, then A made", {"--b", sineB, "--c", "b", "--a", sineA}, "10, 20, 10, 0"},
        {"C sent to B and copied back",
         {"--a", sineA, "--c", "a", "--to-b", "--c", "b"},
         "100, 200, 100, 0"},
    };
    for (const char* precision : {"single", "double"}) {
        SCOPED_TRACE(precision);
        std::vector<OutputCase> outputs;
        for (const StepsCase& c : cases) {
            outputs.push_back({c.name,
                               with(with({"--precision", precision}, c.steps), {"--size", "word"}),
                               std::string("DC.W ") + c.words + "\n"});
        }
        expectOutputs(outputs);
    }
}

}  // namespace
