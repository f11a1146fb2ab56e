/*
 * Runs the program with its table going to standard output or to a named file, and compares the
 * bytes, the status, the message and the names left in the folder. The fixture gives each test a
 * new temporary folder and clears it afterwards. Where a write is meant to fail, an old file is
 * planted first, and its bytes must survive with no extra name beside it. Good files are judged
 * against a run that writes to standard output, so the layout of the text is not fixed here.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Nine values, one more than a line of the window's text holds, so the text compared has a second
// line.
const std::vector<std::string> nine{"--a", "sine:0,359,9,0,63", "--c", "a"};

class Destination : public ::testing::Test {
protected:
    Destination() {
        // mkdtemp writes its own letters over the six X's, so the name must be a string that can
        // be changed.
        std::string name = (fs::temp_directory_path() / "tarvenna-table-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
        // Open to everyone, so a run as nobody reaches the folders inside.
        fs::permissions(folder,
                        fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    }
    ~Destination() override {
        // A folder closed to writing, such as locked, cannot be emptied by a normal user, so the
        // owner's rights are added back before remove_all. The error code lets these calls fail
        // without throwing from the destructor.
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    std::vector<std::string> entries(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        // A folder is listed in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    void putFile(const fs::path& name, const std::string& bytes, fs::perms mode) {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before its mode is set.
        std::ofstream(name, std::ios::binary) << bytes;
        fs::permissions(name, mode);
    }

    fs::path folder;
};

TEST_F(Destination, DashAndNoOptionAndAFileGetTheSameBytes) {
    ASSERT_FALSE(folder.empty());
    const ProgramRun plain = runTable(nine);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(runTable(with(nine, {"-o", "-"})).out, plain.out);
    EXPECT_EQ(runTable(with(nine, {"--output=-"})).out, plain.out);

    const fs::path file = folder / "table.inc";
    const ProgramRun written = runTable(with(nine, {"-o", file.string()}));
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(contents(file), plain.out);

    // The option's other spellings, and a step given as --a=VALUE.
    const fs::path attached = folder / "attached.inc";
    EXPECT_EQ(runTable(with(nine, {"-o" + attached.string()})).status, 0);
    EXPECT_EQ(contents(attached), plain.out);
    const fs::path equals = folder / "equals.inc";
    EXPECT_EQ(runTable({"--a=sine:0,359,9,0,63", "--c=a", "--output=" + equals.string()}).status,
              0);
    EXPECT_EQ(contents(equals), plain.out);
}

TEST_F(Destination, AnOldFileIsReplacedWholeAndKeepsItsPermissions) {
    ASSERT_FALSE(folder.empty());
    const fs::path file = folder / "table.inc";
    // Far longer than the new text, so writing over it without cutting it would leave a tail of x.
    // Mode 0640 differs from 0600 and 0644, so a replacement left with either would show.
    putFile(file, std::string(10000, 'x'),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const ProgramRun run = runTable(with(nine, {"-o", file.string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(file), runTable(nine).out);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"table.inc"});
}

struct FailedWrite {
    const char* name;
    std::string target;  // inside the test's folder
    bool asNobody;       // when the tests run as root, who may write anywhere
    std::optional<rlim_t> sizeLimit;
    std::string reason;
};

// The old file stays byte for byte and nothing is left beside it.
TEST_F(Destination, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_FALSE(folder.empty());
    const std::string old = "DC.B  1,  2,  3\n";
    fs::create_directory(folder / "locked");
    putFile(folder / "locked" / "table.inc", old,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
    // Closed only after its file is in place. Mode 0555 lets a normal user read the old file but
    // not make another beside it.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    putFile(folder / "limited.inc", old, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(folder / "folder.inc");

    const FailedWrite cases[] = {
        {"a read-only folder for a normal user", "locked/table.inc", true, {}, "Permission denied"},
        {"a size limit the text passes", "limited.inc", false, 1024, "File too large"},
        {"a folder of that name", "folder.inc", false, {}, "Is a directory"},
    };
    // At least 1000 digits and, at eight values a line, 875 commas, so the text passes the limit
    // of 1024 bytes, which nine values would not.
    const std::vector<std::string> longTable{"--a", "sine:0,359,1000,0,63", "--c", "a"};
    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = folder / c.target;
        RunSetup setup;
        // Root passes over permission bits, so this refusal needs a run as another user.
        if (c.asNobody)
            setup.user = nobodyIfRoot();
        setup.fileSizeLimit = c.sizeLimit;
        const ProgramRun run = runTable(with(longTable, {"-o", target.string()}), setup);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tarvenna-table: " + target.string() + ": " + c.reason + "\n");
        EXPECT_EQ(run.out, "");
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(contents(target), old);
        }
    }
    // The outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"folder.inc", "limited.inc", "locked"}));
    EXPECT_EQ(entries(folder / "locked"), std::vector<std::string>{"table.inc"});
    EXPECT_TRUE(entries(folder / "folder.inc").empty());
}

// A file system of 64 KiB with an old file in it; root may mount one, anyone else skips.
TEST_F(Destination, AFullFileSystemLeavesTheOldFileWhole) {
    ASSERT_FALSE(folder.empty());
    const fs::path small = folder / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // Unmounts on each way out of the test, a failed assertion included, and before the fixture
    // removes the folder underneath.
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    const std::string old = "DC.B  1,  2,  3\n";
    const fs::path target = small / "table.inc";
    putFile(target, old, fs::perms::owner_read | fs::perms::owner_write);

    // About 110 KiB of text.
    const ProgramRun run =
        runTable({"--a", "sine:0,359,20000,0,63", "--c", "a", "-o", target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvenna-table: " + target.string() + ": No space left on device\n");
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(entries(small), std::vector<std::string>{"table.inc"});
}

}  // namespace
