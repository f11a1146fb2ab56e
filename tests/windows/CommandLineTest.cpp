// The command line and the window make the same text: each recipe is given to tarvenna-table and
// clicked in the real window, both drawing from the same seed.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "engine/MersenneRandomSource.h"
#include "windows/WindowFixture.h"

namespace {

struct Recipe {
    const char* name;
    std::uint32_t seed;
    std::vector<std::string> arguments;  // without --seed
};

// GoogleTest finds this function through the namespace of Recipe and prints the name in its
// messages; otherwise it would fall back to dumping the object's bytes.
void PrintTo(const Recipe& recipe, std::ostream* out) {
    *out << recipe.name;
}

// The random source, made before the window that draws from it.
struct SeedHolder {
    explicit SeedHolder(std::uint32_t seed) : seeded(Reseed::KeepSequence, seed) {}
    MersenneRandomSource seeded;
};

// Bases are built in the order written, so SeedHolder must stay ahead of WindowFixture, which is
// handed a reference to seeded. As a plain member of this class the source would be made too late
// and destroyed too early.
class CommandLine : private SeedHolder,
                    public WindowFixture,
                    public ::testing::WithParamInterface<Recipe> {
protected:
    CommandLine() : SeedHolder(GetParam().seed), WindowFixture(seeded) {
        // Replaces whatever an earlier test left behind, so a Command12 click that copies nothing
        // cannot pass by matching old text.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // A step's value, GEN:five texts, typed into the side's fields, then its button.
    void generate(int firstField, const std::map<std::string, std::string>& buttons,
                  const std::string& value) {
        const std::size_t colon = value.find(':');
        // The added comma ends the fifth text like the other four, so the loop needs no special
        // last step. With firstField 1, "sine:0,359,256,0,63" puts 0 into Text1, 359 into Text2
        // and so on to 63 in Text5; "rnd:,,,," gives five empty texts.
        std::string texts = value.substr(colon + 1) + ",";
        for (int field = firstField; field < firstField + 5; ++field) {
            const std::size_t comma = texts.find(',');
            type("Text" + std::to_string(field), texts.substr(0, comma));
            texts.erase(0, comma + 1);
        }
        // The button comes last because it reads the fields just typed. An unknown generator name
        // makes at() throw and fails the test.
        click(buttons.at(value.substr(0, colon)));
    }

    // The comparison is exact, including case. Any text other than the two fixed ones is a custom
    // directive, the empty text too, and its option is chosen before the text is typed.
    void chooseDirective(const std::string& directive) {
        if (directive == "DC.B") {
            click("Option2(0)");
        } else if (directive == "dcb") {
            click("Option2(1)");
        } else {
            click("Option2(2)");
            type("Text11", directive);
        }
    }

    // The clicks the arguments stand for, as a user makes them in the window.
    void clickThrough(const std::vector<std::string>& arguments) {
        static const std::map<std::string, std::string> sideA{
            {"sine", "Command7"}, {"rnd", "Command16"}, {"true-rnd", "Command18"}};
        static const std::map<std::string, std::string> sideB{
            {"sine", "Command8"}, {"rnd", "Command17"}, {"true-rnd", "Command19"}};
        static const std::map<std::string, std::string> tableC{
            {"a", "Command5"},   {"b", "Command6"},      {"a+b", "Command1"}, {"a-b", "Command2"},
            {"b-a", "Command3"}, {"a+b/2", "Command15"}, {"mix", "Command4"}};
        static const std::map<std::string, std::string> forms{{"rounded", "Option1(0)"},
                                                              {"integer", "Option1(1)"},
                                                              {"float", "Option1(2)"},
                                                              {"short", "Option1(3)"}};
        // Arguments are taken strictly in order, since each step works on what the earlier ones
        // left: in "--c a+b --to-a --c a-b" the last step subtracts B from the sum. Options with a
        // value take it with ++i, so the loop moves on to the next option; --to-a and --to-b have
        // none.
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& option = arguments[i];
            if (option == "--to-a") {
                click("Command9");
            } else if (option == "--to-b") {
                click("Command10");
            } else if (option == "--a") {
                generate(1, sideA, arguments[++i]);
            } else if (option == "--b") {
                generate(6, sideB, arguments[++i]);
            } else if (option == "--c") {
                click(tableC.at(arguments[++i]));
            } else if (option == "--form") {
                click(forms.at(arguments[++i]));
            } else if (option == "--directive") {
                chooseDirective(arguments[++i]);
            } else {
                ADD_FAILURE() << "no click for " << option;
            }
        }
        // Copying comes after all steps, so that --form and --directive, which stand last in the
        // recipes, still shape the text.
        click("Command12");
    }
};

TEST_P(CommandLine, MakesTheWindowsClipboardTextWithOneLineFeedAtTheEnd) {
    const Recipe& recipe = GetParam();
    std::vector<std::string> arguments = recipe.arguments;
    // The seed is added to the copy only: clickThrough() has no click for --seed, and the window
    // got its seed through SeedHolder. Both sides then have to draw equally often and in the same
    // order to agree.
    arguments.insert(arguments.end(), {"--seed", std::to_string(recipe.seed)});
    const ProgramRun command = runTable(arguments);

    clickThrough(recipe.arguments);
    const std::optional<std::string> error = shownError();
    // The command's status picks the branch, not the recipe's name. After a refusal the remaining
    // clicks are still made, so the error of the refused step must still be showing at the end.
    if (command.status == 0) {
        EXPECT_EQ(error, std::nullopt);
        std::string text = QGuiApplication::clipboard()->text().toStdString();
        // The command's output ends in a line feed in either case, so one is added only where the
        // clipboard text lacks it.
        if (text.empty() || text.back() != '\n')
            text += '\n';
        EXPECT_EQ(command.out, text);
        EXPECT_EQ(command.err, "");
    } else {
        // A refusal: the window's error window says what the command says after the step.
        EXPECT_EQ(command.status, 2);
        // Stops here when no error is shown, because the next line reads the message. Only the end
        // of the command's text is compared; what it puts before the colon is left open.
        ASSERT_TRUE(error.has_value()) << command.err;
        EXPECT_TRUE(command.err.ends_with(": " + *error + "\n")) << command.err;
        EXPECT_EQ(command.out, "");
    }
}

// The five numbers are start angle, end angle, count, minimum and maximum. Both strings must stay
// above the recipes: globals of one source file are initialised in order, and the recipes copy
// them.
const std::string sineA = "sine:0,359,256,0,63";
const std::string sineB = "sine:0,719,256,0,63";

// In the recipe with random steps in a row, A is filled twice with B in between, so one draw too
// many or too few on either side would shift the values that follow. The unequal counts are 256
// and 255, a difference of just one.
const Recipe recipes[] = {
    {"SineACopied", 1, {"--a", sineA, "--c", "a"}},
    {"SineBCopied", 1, {"--b", sineB, "--c", "b"}},
    {"RndA", 11, {"--a", "rnd:0,0,256,-100,100", "--c", "a"}},
    {"RndB", 12, {"--b", "rnd:0,0,100,0,1000000", "--c", "b"}},
    {"TrueRndA", 13, {"--a", "true-rnd:0,0,200,0,256", "--c", "a"}},
    {"TrueRndB", 14, {"--b", "true-rnd:0,0,64,-32,32", "--c", "b"}},
    {"RandomStepsInARowDrawOnFromOneSeed",
     15,
     {"--a", "rnd:0,0,64,0,64", "--b", "true-rnd:0,0,64,0,100", "--a", "rnd:0,0,64,0,64", "--c",
      "a-b"}},
    {"Sum", 2, {"--a", sineA, "--b", sineB, "--c", "a+b"}},
    {"AMinusB", 3, {"--a", sineA, "--b", "rnd:0,0,256,0,10", "--c", "a-b"}},
    {"BMinusA", 4, {"--a", sineA, "--b", "rnd:0,0,256,0,10", "--c", "b-a"}},
    {"Mean", 5, {"--a", sineA, "--b", "true-rnd:0,0,256,0,512", "--c", "a+b/2"}},
    {"Mix", 6, {"--a", "sine:0,359,256,-50,50", "--b", sineB, "--c", "mix"}},
    {"TransferToA", 7, {"--a", sineA, "--b", sineB, "--c", "a+b", "--to-a", "--c", "a-b"}},
    {"TransferToBThenRefillFromItsFields",
     8,
     {"--a", sineA, "--b", sineB, "--c", "mix", "--to-b", "--b", "rnd:,,,,", "--c", "b"}},
    {"CountTenAndAHalf", 9, {"--a", "sine:0,359,10.5,0,63", "--c", "a"}},
    {"CountNine", 9, {"--a", "sine:0,359,9,0,63", "--c", "a"}},
    {"CountOne", 9, {"--a", "sine:0,359,1,0,63", "--c", "a"}},
    {"FormInteger", 1, {"--a", "sine:0,359,20,-1.5,2.75", "--c", "a", "--form", "integer"}},
    {"FormFloat", 1, {"--a", "sine:0,359,20,-1.5,2.75", "--c", "a", "--form", "float"}},
    {"FormShort", 1, {"--a", "sine:0,359,20,-1.5,2.75", "--c", "a", "--form", "short"}},
    {"FormRounded", 1, {"--a", "sine:0,359,20,-1.5,2.75", "--c", "a", "--form", "rounded"}},
    {"FormFloatOfAMean",
     1,
     {"--a", "sine:0,359,17,0,1", "--b", "rnd:0,0,17,0,3", "--c", "a+b/2", "--form", "float"}},
    {"DirectiveDCB", 1, {"--a", sineA, "--c", "a", "--directive", "DC.B"}},
    {"DirectiveDcb", 1, {"--a", "sine:0,359,9,0,63", "--c", "a", "--directive", "dcb"}},
    {"DirectiveCustom", 1, {"--a", "sine:0,359,9,-9,9", "--c", "a", "--directive", "dc.w"}},
    {"DirectiveCustomEmpty", 1, {"--a", "sine:0,359,9,0,63", "--c", "a", "--directive", ""}},
    {"RefusedCount", 1, {"--a", "sine:0,359,0,0,63", "--c", "a"}},
    {"RefusedUnequalCounts", 1, {"--a", sineA, "--b", "sine:0,719,255,0,63", "--c", "a+b"}},
    {"RefusedTrueRndCapacity", 1, {"--b", "true-rnd:0,0,100,0,50", "--c", "b"}},
    {"RefusedValueOutOfForm", 1, {"--a", "sine:0,359,8,0,3e9", "--c", "a"}},
};

INSTANTIATE_TEST_SUITE_P(Recipes, CommandLine, ::testing::ValuesIn(recipes),
                         [](const ::testing::TestParamInfo<Recipe>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name once, which binds the names of new recipes.
                             return std::string(info.param.name);
                         });

}  // namespace
