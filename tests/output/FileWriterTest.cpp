#include "output/files/FileWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file of exactly 1024 bytes still fits, and the next byte makes the write fail.
constexpr rlim_t sizeLimit = 1024;

// A file that cannot be opened also reads as empty, so an empty result alone does not prove that
// the file exists.
std::string contents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that is closed at the end of its statement, so the bytes are in the
// file before the mode changes. Setting the mode explicitly makes it independent of the umask.
void putFile(const std::string& name, const std::string& bytes, mode_t mode) {
    std::ofstream(name, std::ios::binary) << bytes;
    fs::permissions(name, static_cast<fs::perms>(mode));
}

// Gives only the permission bits, without the file type. For a missing file the zeroed struct
// gives 0.
mode_t modeOf(const std::string& name) {
    struct stat info {};
    ::stat(name.c_str(), &info);
    return info.st_mode & 07777;
}

// Table lines cut to size, so a short or shifted write shows in the bytes.
std::string tableText(std::size_t size) {
    std::string text;
    for (std::uint32_t i = 0; text.size() < size; ++i)
        text += "DC.B  " + std::to_string(i % 256) + ",  " + std::to_string(i % 97) + "\n";
    text.resize(size);
    return text;
}

// Runs in a child process, so a lowered limit, an ignored signal or a dropped user end with it.
// prepare returns false when the child cannot be set up as the case needs.
Result inChild(const std::function<bool()>& prepare, const std::function<Result()>& run) {
    // The child sends one character for ok, "1" or "0", followed by the message. It leaves through
    // _exit, so it never returns into the test runner and runs no exit handlers inherited from the
    // parent.
    int channel[2];
    if (::pipe(channel) != 0)
        return Result::failure("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Exit codes 2 and 3 set a failed preparation and a failed report apart from a Result of
        // the writer, and the parent puts the status in its message.
        if (!prepare())
            ::_exit(2);
        const Result result = run();
        const std::string report = (result.ok ? "1" : "0") + result.message;
        const bool sent = ::write(channel[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    // The parent has closed its own writing end by now; otherwise read would never see the end of
    // the data. Reading comes before waitpid, so a child with a long report cannot block on a full
    // pipe.
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    // After a failed fork there is no child to wait for. The check for an empty report also guards
    // report[0] below.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || report.empty())
        return Result::failure("child failed, status " + std::to_string(status));
    return {report[0] == '1', report.substr(1)};
}

// By default SIGXFSZ ends a process that writes past the limit; with the signal ignored, write
// fails with "File too large" instead. The limit applies to files and not to pipes, so the child
// can still send its report.
bool limitFileSize() {
    const rlimit limit{sizeLimit, sizeLimit};
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The vector parameter lets a test pass its pieces as a braced list. The pieces are views, so the
// strings behind them have to live until the call returns.
Result replaceWith(const std::string& path, const std::vector<std::string_view>& pieces) {
    return replaceFile(path, pieces);
}

class FileWriter : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in name itself. When it fails, folder stays empty and path would
    // give names relative to the working directory, so each test first asserts that folder is not
    // empty.
    FileWriter() {
        std::string name = (fs::temp_directory_path() / "filewriter-XXXXXX").string();
        if (::mkdtemp(name.data()))
            folder = name;
    }
    // A folder without write permission, such as "shared" in one test, would keep its files from
    // being removed, so the owner's rights are added back first. Errors are ignored because a
    // destructor must not throw.
    ~FileWriter() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::vector<std::string> entries(const std::string& name = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / name))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// Whole texts around the 16 KiB that a buffered writer holds back until it closes, with and
// without a file-size limit, which makes a write fail part-way just as a full disk does.
TEST_F(FileWriter, ATextIsWrittenWholeOrTheOldFileStaysAsItWas) {
    ASSERT_FALSE(folder.empty());
    struct Case {
        const char* name;
        std::size_t size;
    };
    const Case texts[] = {
        {"exactly the limit", 1024},
        {"one byte past the limit", 1025},
        {"256 values", 1344},
        {"one byte under 16 KiB", 16383},
        {"16 KiB", 16384},
        {"one byte over 16 KiB", 16385},
        {"1 MiB", std::size_t{1} << 20},
    };
    const std::string old = "DC.B  9,  9,  9,  9,  9,  9\n";
    const std::string target = path("table.txt");

    for (const Case& text : texts) {
        for (const bool oldFile : {false, true}) {
            for (const bool limited : {false, true}) {
                SCOPED_TRACE(std::string(text.name) + (oldFile ? ", old file" : ", new file") +
                             (limited ? ", 1 KiB limit" : ", no limit"));
                // Each combination starts without a file, so nothing is carried over from the one
                // before.
                fs::remove(target);
                if (oldFile)
                    putFile(target, old, 0640);
                // Leaves two bytes for the line ending, so the whole file has the size named in
                // the case: 1022 and 2 make 1024.
                const std::string body = tableText(text.size - 2);
                // The umask is set in the child, so the parent keeps its own. With 022 a new file
                // gets 0666 less the write bits of group and others, which is 0644.
                const Result result = inChild(
                    [limited] {
                        ::umask(022);
                        return !limited || limitFileSize();
                    },
                    [&] {
                        return replaceWith(target, {body, "\r\n"});
                    });

                // Under the limit only the 1024-byte text can succeed. An old file keeps its mode
                // of 0640 instead of taking the one a new file would get.
                if (!limited || text.size <= sizeLimit) {
                    EXPECT_TRUE(result.ok) << result.message;
                    EXPECT_EQ(contents(target), body + "\r\n");
                    EXPECT_EQ(modeOf(target), oldFile ? 0640u : 0644u);
                    EXPECT_EQ(entries(), std::vector<std::string>{"table.txt"});
                } else if (oldFile) {
                    EXPECT_FALSE(result.ok);
                    EXPECT_EQ(result.message, "File too large");
                    // At 1025 bytes all but one would fit, so this fails if the writer works
                    // directly on the old file.
                    EXPECT_EQ(contents(target), old);
                    EXPECT_EQ(modeOf(target), 0640u);
                    EXPECT_EQ(entries(), std::vector<std::string>{"table.txt"});
                } else {
                    EXPECT_FALSE(result.ok);
                    EXPECT_EQ(result.message, "File too large");
                    EXPECT_TRUE(entries().empty());
                }
            }
        }
    }
}

TEST_F(FileWriter, TheFileHoldsExactlyThePiecesJoined) {
    ASSERT_FALSE(folder.empty());
    const std::string target = path("table.txt");
    // Longer than both texts that follow, so any bytes left over from it would show.
    putFile(target, std::string(5000, 'x'), 0600);

    ASSERT_TRUE(replaceWith(target, {"", "DC.B  1\n", "", "\r\n"}).ok);
    EXPECT_EQ(contents(target), "DC.B  1\n\r\n");
    // No pieces at all is a valid text and makes the file empty. The listing below shows that the
    // file is still there, which contents cannot tell.
    ASSERT_TRUE(replaceWith(target, {}).ok);
    EXPECT_EQ(contents(target), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"table.txt"});
}

// In place the writer could only overwrite the old file as it goes, so it refuses instead. Root
// may write anywhere, so as root the case runs as nobody.
TEST_F(FileWriter, AWritableFileInAReadOnlyFolderIsRefusedAndKept) {
    ASSERT_FALSE(folder.empty());
    std::optional<std::pair<uid_t, gid_t>> nobody;
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("nobody");
        if (!user)
            GTEST_SKIP() << "running as root and there is no user nobody to drop to";
        nobody = {user->pw_uid, user->pw_gid};
    }
    const std::string old = std::string(21488, 'o');
    ASSERT_TRUE(fs::create_directory(folder / "shared"));
    const std::string target = path("shared/table.txt");
    putFile(target, old, 0666);
    fs::permissions(folder, static_cast<fs::perms>(0755));
    fs::permissions(folder / "shared", static_cast<fs::perms>(0555));

    const Result result = inChild(
        [&] {
            if (nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->second) != 0 ||
                           ::setuid(nobody->first) != 0))
                return false;
            return ::access(target.c_str(), W_OK) == 0 &&
                   ::access(path("shared").c_str(), W_OK) != 0;
        },
        [&] {
            return replaceWith(target, {tableText(30000), "\r\n"});
        });

    EXPECT_FALSE(result.ok);
    // The folder is what refuses: the file itself may be written.
    EXPECT_EQ(result.message,
              "cannot create a file in '" + path("shared") + "': Permission denied");
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(entries("shared"), std::vector<std::string>{"table.txt"});
}

TEST_F(FileWriter, NamesThatCannotHoldAFileFailWithTheSystemsReason) {
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(fs::create_directory(folder / "sub"));
    ASSERT_TRUE(fs::create_directory(folder / "sub" / "inner"));
    struct Case {
        const char* name;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", "sub/inner", "Is a directory"},
        {"a missing folder", "missing/table.txt", "No such file or directory"},
        {"below a plain file", "plain/table.txt", "Not a directory"},
    };
    putFile(path("plain"), "kept", 0644);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = replaceWith(path(c.file), {"DC.B  1\n", "\r\n"});
        EXPECT_FALSE(result.ok);
        // The messages are the system's own error texts, so each case shows which error stopped
        // the writer.
        EXPECT_EQ(result.message, c.reason);
    }
    // Nothing may be left behind by a failed call, neither a temporary file nor a created folder.
    EXPECT_EQ(entries(), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(entries("sub"), std::vector<std::string>{"inner"});
    EXPECT_TRUE(entries("sub/inner").empty());
    EXPECT_EQ(contents(path("plain")), "kept");
}

TEST_F(FileWriter, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(fs::create_directory(folder / "real"));
    putFile(path("real/table.txt"), "old", 0640);
    // A relative target counts from the folder that holds the link, not from the working
    // directory, and the writer has to resolve it in the same way.
    fs::create_symlink("real/table.txt", folder / "link.txt");

    ASSERT_TRUE(replaceWith(path("link.txt"), {"DC.B  1\n", "\r\n"}).ok);
    // A writer that renamed its new file onto the given path would turn the link into a plain file
    // and leave the real one old.
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(contents(path("real/table.txt")), "DC.B  1\n\r\n");
    EXPECT_EQ(modeOf(path("real/table.txt")), 0640u);
    EXPECT_EQ(entries("real"), std::vector<std::string>{"table.txt"});
}

TEST_F(FileWriter, ADanglingLinkMakesTheFileItNamesAndStaysALink) {
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(fs::create_directory(folder / "real"));
    fs::create_symlink("real/table.txt", folder / "link.txt");

    // The named file does not exist yet, so the writer must follow the link to a missing name and
    // create the file there.
    ASSERT_TRUE(replaceWith(path("link.txt"), {"DC.B  1\n", "\r\n"}).ok);
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(contents(path("real/table.txt")), "DC.B  1\n\r\n");
    EXPECT_EQ(entries("real"), std::vector<std::string>{"table.txt"});
}

// The descriptor's own file position and append mode decide where the text goes, as for "-".
TEST_F(FileWriter, AnOpenDescriptorsNameWritesThroughTheDescriptor) {
    ASSERT_FALSE(folder.empty());
    putFile(path("log.txt"), "old\n", 0644);
    const int fd = ::open(path("log.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string number = std::to_string(fd);
    // Replacing the file would lose "old" and the first line; with the append mode of the
    // descriptor each text goes after what is there.
    EXPECT_TRUE(replaceWith("/dev/fd/" + number, {"DC.B  1\n"}).ok);
    EXPECT_TRUE(replaceWith("/proc/self/fd/" + number, {"DC.B  2\n"}).ok);
    ::close(fd);
    EXPECT_EQ(contents(path("log.txt")), "old\nDC.B  1\nDC.B  2\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"log.txt"});
}

// As the shell's > does: root may write a read-only file, anyone else is refused.
TEST_F(FileWriter, AReadOnlyFileIsRefusedToAllButRoot) {
    ASSERT_FALSE(folder.empty());
    // Everyone may create files in this folder, so the mode of the file is the only reason left
    // for a refusal. A writer that only renamed a new file into place would get past it.
    fs::permissions(folder, fs::perms::all);
    const std::string target = path("table.txt");
    putFile(target, "old", 0444);
    const passwd* nobody = ::getpwnam("nobody");
    const Result refused = inChild(
        [&] {
            // Without root there is nothing to drop. As root, a system without the user nobody
            // makes the preparation fail, and the test with it.
            return ::geteuid() != 0 ||
                   (nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                    ::setuid(nobody->pw_uid) == 0);
        },
        [&] { return replaceWith(target, {"DC.B  1\n"}); });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Permission denied");
    EXPECT_EQ(contents(target), "old");
    // Root may replace the text, but the file must stay read-only afterwards.
    if (::geteuid() == 0) {
        EXPECT_TRUE(replaceWith(target, {"DC.B  1\n"}).ok);
        EXPECT_EQ(contents(target), "DC.B  1\n");
        EXPECT_EQ(modeOf(target), 0444u);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"table.txt"});
}

}  // namespace
