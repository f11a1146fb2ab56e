#include "output/files/Export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/ScriptedServices.h"

namespace {

constexpr const char* closeFailure = "Error occurred while trying to close file, please retry.";

// Holds the strings that the export functions work on; their starting values, "stale" and
// "earlier.txt", show whether a call has changed them.
class Export : public ::testing::Test {
protected:
    Scripted<MemoryServices> services;
    std::vector<std::string> errors;  // the texts handed back for the error window
    std::string outText = "stale";
    std::string saveName = "earlier.txt";
    int builds = 0;
    Result built = Result::success();
    // Fills the text only when built is a success, as a failing builder must leave it alone. It
    // captures this, so it sees the value that built has at the time of the call, and a test can
    // change it first.
    const TextBuilder makefile = [this](std::string& text) {
        ++builds;
        if (built.ok)
            text = "DC.B  1,  2\nDC.B  3";
        return built;
    };

    void saveToFile(std::int16_t readyC = 1) {
        // Without the leading :: the name would find this member function instead of the one under
        // test.
        if (Result r = ::saveToFile(services, readyC, makefile, outText, saveName); !r.ok)
            errors.push_back(r.message);
    }
    void saveToClipboard(std::int16_t readyC = 1) {
        if (Result r = ::saveToClipboard(services, readyC, makefile, outText); !r.ok)
            errors.push_back(r.message);
    }
    // Runs after each test, so an entry in unscripted or an answer left over fails a test even
    // when its own checks pass.
    ~Export() override {
        EXPECT_EQ(services.unscripted, std::vector<std::string>{});
        EXPECT_TRUE(services.answers.empty()) << "answers the script did not use";
    }
    void expectCloseFailureBox() {
        // A failed ASSERT_EQ leaves only this helper, but it does so before messages[0] is read
        // from an empty list.
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, closeFailure);
        EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Exclamation);
    }
};

TEST_F(Export, NewFileGetsTheRebuiltTextAndCarriageReturnLineFeed) {
    services.standingName = "new file.txt";
    saveToFile();

    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].filter,
              "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Batch Files (*.bat)|*.bat");
    EXPECT_EQ(services.dialogs[0].filterIndex, 2);
    EXPECT_TRUE(services.messages.empty());
    // Only the end of the file gets a carriage return and line feed; the break between the lines
    // stays a bare line feed, and outText is left without the ending.
    EXPECT_EQ(services.files["new file.txt"], "DC.B  1,  2\nDC.B  3\r\n");
    EXPECT_EQ(saveName, "new file.txt");
    EXPECT_EQ(outText, "DC.B  1,  2\nDC.B  3");
    EXPECT_EQ(builds, 1);
}

TEST_F(Export, OverwriteAnsweredYesReplacesTheWholeFile) {
    // Longer than the new text, so writing over just the start of the file would leave a tail and
    // be noticed.
    services.files["out.txt"] = "a much longer old content that must go entirely";
    services.standingName = "out.txt";
    services.answers = {MessageAnswer::Yes};
    saveToFile();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(services.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(services.files["out.txt"], "DC.B  1,  2\nDC.B  3\r\n");
}

TEST_F(Export, OverwriteAnsweredNoLeavesTheFileUntouched) {
    services.files["out.txt"] = "old";
    services.standingName = "out.txt";
    services.answers = {MessageAnswer::No};
    saveToFile();

    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.writes, 0);
    EXPECT_EQ(services.files["out.txt"], "old");
}

// The fake holds no file of this name, so no overwrite question comes first and the failure box is
// the only message.
TEST_F(Export, FailingWriteShowsTheCloseFailureBox) {
    services.standingName = "/missing/out.txt";
    services.writeFails = true;
    saveToFile();

    expectCloseFailureBox();
    EXPECT_FALSE(services.files.contains("/missing/out.txt"));
}

TEST_F(Export, FailingOverwriteAsksFirstThenShowsTheCloseFailureBox) {
    services.files["out.txt"] = "old";
    services.standingName = "out.txt";
    services.writeFails = true;
    // The single answer belongs to the overwrite question; the failure box that follows has only
    // an OK button.
    services.answers = {MessageAnswer::Yes};
    saveToFile();

    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text, closeFailure);
    EXPECT_EQ(services.files["out.txt"], "old");
}

TEST_F(Export, FolderInPlaceOfTheFileShowsTheCloseFailureBoxWithoutAsking) {
    services.folders = {"folder"};
    services.standingName = "folder";
    saveToFile();

    expectCloseFailureBox();
    EXPECT_EQ(services.writes, 0);
}

TEST_F(Export, CancelledDialogEndsQuietly) {
    // A dialog without a name is an ordinary end: no box appears, and saveName keeps what it held.
    services.dialogNames = {std::nullopt};
    saveToFile();

    EXPECT_EQ(services.dialogs.size(), 1u);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(services.writes, 0);
    EXPECT_EQ(saveName, "earlier.txt");
}

// With a ready flag of zero both calls stop before the text is rebuilt. That counts as a success,
// so errors stays empty.
TEST_F(Export, NothingAtAllWhileCIsNotReady) {
    services.standingName = "out.txt";
    saveToFile(0);
    saveToClipboard(0);

    EXPECT_EQ(builds, 0);
    EXPECT_EQ(outText, "stale");
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_EQ(services.writes, 0);
    EXPECT_FALSE(services.clipboard);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Export, TextThatCannotBeBuiltGoesToTheErrorWindowAndNothingLeaves) {
    built = Result::failure("A value of C does not fit the Rounded form");
    services.standingName = "out.txt";
    services.clipboard = "earlier clipboard";
    saveToFile();
    saveToClipboard();

    // One message comes from each of the two calls. No dialog was opened, so the text has to be
    // built before a name is asked for.
    EXPECT_EQ(errors, (std::vector<std::string>{built.message, built.message}));
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_EQ(services.writes, 0);
    EXPECT_EQ(services.clipboard, "earlier clipboard");
}

TEST_F(Export, ClipboardGetsTheRebuiltTextWithoutCarriageReturnLineFeed) {
    saveToClipboard();

    EXPECT_EQ(services.clipboard, "DC.B  1,  2\nDC.B  3");
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
