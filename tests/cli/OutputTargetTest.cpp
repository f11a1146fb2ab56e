#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "fakes/KernelSetting.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> nine{"--a", "sine:0,359,9,0,63", "--c", "a"};
// The window's text of these nine values, as the window writes them.
const std::string nineText =
    "DC.B  32,  52,  62,  59,  43,  21,  4,  0\n"
    "DC.B  11\n";

// Reads until end of file or an error. The descriptor must be non-blocking or have no writer left,
// or the last read would wait forever.
std::string readAvailable(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// The mode of the name itself, since lstat doesn't follow a link. The file type bits are masked
// off, and a missing name gives 0 because the struct starts zeroed.
mode_t modeOf(const fs::path& name) {
    struct stat info {};
    ::lstat(name.c_str(), &info);
    return info.st_mode & 07777;
}

// The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
// result is 0666 & ~022 = 0644.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A folder everyone may write in, as a shared folder where only a file's own mode protects it.
class OutputTarget : public ::testing::Test {
public:
    OutputTarget() {
        std::string name = (fs::temp_directory_path() / "tarvenna-target-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
        // mkdtemp makes the folder with mode 0700, in which a run as nobody could not create or
        // replace a file.
        fs::permissions(folder, fs::perms::all);
    }
    ~OutputTarget() override {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Every name in the folder, hidden ones too.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare with lists written in
        // order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The mode is set after the bytes are written, so even a 0444 file can be filled, and the
    // umask has no say in the result.
    void putFile(const std::string& name, const std::string& bytes, mode_t mode) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        fs::permissions(folder / name, static_cast<fs::perms>(mode));
    }

    fs::path folder;
};

// One row of the table below: how to set up the folder, which target to write, and what must be
// true afterwards. An empty file name skips the check of bytes and mode, as for the loop of links,
// where there is no file to look at.
struct FileCase {
    const char* name;
    std::function<void(OutputTarget&)> prepare;
    std::string target;  // in the folder
    bool asNobody;       // as root, whose rights would pass a permission check
    int status;
    std::string reason;  // after "tarvenna-table: <target>: ", empty on success
    std::string file;    // the file that must then hold these bytes
    std::string bytes;
    mode_t mode;
    std::vector<std::string> entries;  // the folder afterwards
};

TEST_F(OutputTarget, FilesAreMadeAndRefusedAsTheShellsRedirectionDoes) {
    ASSERT_FALSE(folder.empty());
    const bool root = ::geteuid() == 0;
    const std::string old = "old\n";
    const FileCase cases[] = {
        {"a read-only file, for a normal user",
         [&](OutputTarget& t) { t.putFile("ro.inc", old, 0444); },
         "ro.inc",
         true,
         1,
         "Permission denied",
         "ro.inc",
         old,
         0444,
         {"ro.inc"}},
        {"a read-only file, for root as for the shell",
         [&](OutputTarget& t) { t.putFile("ro.inc", old, 0444); },
         "ro.inc",
         false,
         root ? 0 : 1,
         root ? "" : "Permission denied",
         "ro.inc",
         root ? nineText : old,
         0444,
         {"ro.inc"}},
        {"a dangling link makes the file it names",
         [](OutputTarget& t) { fs::create_symlink("target.inc", t.folder / "link.inc"); },
         "link.inc",
         true,
         0,
         "",
         "target.inc",
         nineText,
         newFileMode(),
         {"link.inc", "target.inc"}},
        {"a link to a file replaces that file",
         [&](OutputTarget& t) {
             t.putFile("target.inc", old, 0646);
             fs::create_symlink("target.inc", t.folder / "link.inc");
         },
         "link.inc",
         true,
         0,
         "",
         "target.inc",
         nineText,
         0646,
         {"link.inc", "target.inc"}},
        {"a link to a read-only file is refused",
         [&](OutputTarget& t) {
             t.putFile("target.inc", old, 0444);
             fs::create_symlink("target.inc", t.folder / "link.inc");
         },
         "link.inc",
         true,
         1,
         "Permission denied",
         "target.inc",
         old,
         0444,
         {"link.inc", "target.inc"}},
        {"a writable file in a read-only folder: the folder refuses the new file",
         [&](OutputTarget& t) {
             fs::create_directory(t.folder / "rodir");
             t.putFile("rodir/out.dat", old, 0666);
             fs::permissions(t.folder / "rodir", static_cast<fs::perms>(0555));
         },
         "rodir/out.dat",
         true,
         1,
         "cannot create a file in '" + (folder / "rodir").string() + "': Permission denied",
         "rodir/out.dat",
         old,
         0666,
         {"rodir"}},
        {"a new file in a read-only folder",
         [&](OutputTarget& t) {
             fs::create_directory(t.folder / "rodir");
             fs::permissions(t.folder / "rodir", static_cast<fs::perms>(0555));
         },
         "rodir/new.dat",
         true,
         1,
         "cannot create a file in '" + (folder / "rodir").string() + "': Permission denied",
         "",
         "",
         0,
         {"rodir"}},
        {"a loop of links",
         [](OutputTarget& t) {
             fs::create_symlink("two.inc", t.folder / "one.inc");
             fs::create_symlink("one.inc", t.folder / "two.inc");
         },
         "one.inc",
         false,
         1,
         "Too many levels of symbolic links",
         "",
         "",
         0,
         {"one.inc", "two.inc"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(entry.path(), ignored);
        }
        c.prepare(*this);
        RunSetup setup;
        if (c.asNobody)
            setup.user = nobodyIfRoot();
        const std::string target = (folder / c.target).string();
        const ProgramRun run = runTable(with(nine, {"-o", target}), setup);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err,
                  c.reason.empty() ? "" : "tarvenna-table: " + target + ": " + c.reason + "\n");
        EXPECT_EQ(run.out, "");
        if (!c.file.empty()) {
            EXPECT_EQ(contents(folder / c.file), c.bytes);
            EXPECT_EQ(modeOf(folder / c.file), c.mode);
        }
        EXPECT_EQ(entries(), c.entries);
        if (fs::exists(fs::symlink_status(folder / "link.inc"))) {
            EXPECT_TRUE(fs::is_symlink(folder / "link.inc"));
        }
    }
}

// In a sticky folder that all may write in, where the kernel protects links and files as its
// settings say: a third user's link to nobody's file, the same link dangling, and the third
// user's own file that nobody may write. The shell's > may not open them for nobody, so neither
// may -o.
TEST_F(OutputTarget, AnotherUsersLinkOrFileInAStickyFolderIsRefusedAsTheShellRefusesIt) {
    ASSERT_FALSE(folder.empty());
    const std::optional<std::pair<uid_t, gid_t>> nobody = nobodyIfRoot();
    const passwd* otherEntry = ::getpwnam("daemon");
    if (!nobody || otherEntry == nullptr)
        GTEST_SKIP() << "only root can give a file to another user and run as nobody";
    const passwd other = *otherEntry;
    const KernelSetting protectedLinks("/proc/sys/fs/protected_symlinks", "1");
    const KernelSetting protectedFiles("/proc/sys/fs/protected_regular", "1");
    if (!protectedLinks.set() || !protectedFiles.set())
        GTEST_SKIP() << "fs.protected_symlinks and fs.protected_regular cannot be set here";
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    const auto giveToOther = [&](const char* name) {
        return ::lchown((folder / name).c_str(), other.pw_uid, other.pw_gid) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool()> prepare;
        std::vector<std::string> entries;  // afterwards
        std::string file;                  // which keeps its old text
    };
    const Case cases[] = {
        {"a link to nobody's file",
         [&] {
             putFile("precious", "old\n", 0644);
             fs::create_symlink("precious", folder / "table.inc");
             return ::chown((folder / "precious").c_str(), nobody->first, nobody->second) == 0 &&
                    giveToOther("table.inc");
         },
         {"precious", "table.inc"},
         "precious"},
        {"a dangling link",
         [&] {
             fs::create_symlink("precious", folder / "table.inc");
             return giveToOther("table.inc");
         },
         {"table.inc"},
         ""},
        {"another's file that all may write",
         [&] {
             putFile("table.inc", "old\n", 0666);
             return giveToOther("table.inc");
         },
         {"table.inc"},
         "table.inc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path(), ignored);
        ASSERT_TRUE(c.prepare());
        RunSetup asNobody;
        asNobody.user = nobody;
        const std::string target = (folder / "table.inc").string();
        const ProgramRun shell = runProgram({"/bin/sh", "-c", "echo x > " + target}, asNobody);
        ASSERT_NE(shell.status, 0) << "the shell opened it";
        const ProgramRun run = runTable(with(nine, {"-o", target}), asNobody);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tarvenna-table: " + target + ": Permission denied\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(entries(), c.entries);
        if (!c.file.empty()) {
            EXPECT_EQ(contents(folder / c.file), "old\n");
        }
    }
}

// What is not a regular file is opened and written as it is, as > opens it.
TEST_F(OutputTarget, DevicesFifosTerminalsAndOpenDescriptorsAreWrittenAsTheyAre) {
    ASSERT_FALSE(folder.empty());
    const ProgramRun null = runTable(with(nine, {"-o", "/dev/null"}));
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_EQ(null.out + null.err, "");

    // Opening /dev/full succeeds and each write fails, so this covers an error that only appears
    // while writing.
    const ProgramRun full = runTable(with(nine, {"-o", "/dev/full"}));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tarvenna-table: /dev/full: No space left on device\n");

    const ProgramRun out = runTable(with(nine, {"-o", "/dev/stdout"}));
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, nineText);
    const ProgramRun err = runTable(with(nine, {"-o", "/dev/stderr"}));
    EXPECT_EQ(err.status, 0);
    EXPECT_EQ(err.out, "");
    EXPECT_EQ(err.err, nineText);
    const ProgramRun fd = runTable(with(nine, {"-o", "/dev/fd/1"}));
    EXPECT_EQ(fd.status, 0) << fd.err;
    EXPECT_EQ(fd.out, nineText);
    // The pipes that runTable makes are close-on-exec, so they don't turn up as extra descriptors
    // in the program; 9 is expected to be closed there.
    const ProgramRun closed = runTable(with(nine, {"-o", "/dev/fd/9"}));
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "tarvenna-table: /dev/fd/9: Bad file descriptor\n");

    // tarvenna-table -o /dev/stdout >> log.txt, and the same through a link of one's own.
    const fs::path log = folder / "log.txt";
    // The log has to exist before the runs, because stdoutFile is opened without creating it.
    putFile("log.txt", "old\n", 0644);
    fs::create_symlink("/dev/stdout", folder / "out.inc");
    RunSetup appending;
    appending.stdoutFile = log.string();
    for (const std::string& target : {std::string("/dev/stdout"), (folder / "out.inc").string()}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(runTable(with(nine, {"-o", target}), appending).status, 0);
    }
    // Both runs must add to the end: truncating the log would lose "old", and writing from offset
    // 0 would overwrite it.
    EXPECT_EQ(contents(log), "old\n" + nineText + nineText);
    EXPECT_TRUE(fs::is_symlink(folder / "out.inc"));

    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is opened first, since opening a fifo for writing waits for one. O_NONBLOCK lets
    // this open return before there is a writer. The bytes are read only after the run, so the
    // table must fit in the pipe's buffer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const ProgramRun piped = runTable(with(nine, {"-o", fifo.string()}));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(readAvailable(reader), nineText);
    ::close(reader);

    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // Raw mode turns off output processing, which would otherwise send each "\n" as "\r\n" and
    // break the comparison.
    termios raw{};
    ASSERT_EQ(::tcgetattr(terminal, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &raw), 0);
    const std::string slave = ::ptsname(terminal);
    const ProgramRun shown = runTable(with(nine, {"-o", slave}));
    EXPECT_EQ(shown.status, 0) << shown.err;
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    // The master end is non-blocking by now, so reading stops when the table has been taken
    // instead of waiting for more.
    EXPECT_EQ(readAvailable(terminal), nineText);
    ::close(terminal);
    EXPECT_EQ(entries(), (std::vector<std::string>{"fifo", "log.txt", "out.inc"}));
}

// A file the kernel makes up exists; the system says why it takes no table.
TEST_F(OutputTarget, AFileOfTheKernelGivesTheSystemsOwnReason) {
    RunSetup nobody;
    nobody.user = nobodyIfRoot();
    const ProgramRun run = runTable(with(nine, {"-o", "/proc/version"}), nobody);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvenna-table: /proc/version: Permission denied\n");
    // Root gets past the permission check on opening, so the failure comes from the write and has
    // another reason.
    if (::geteuid() == 0) {
        const ProgramRun asRoot = runTable(with(nine, {"-o", "/proc/version"}));
        EXPECT_EQ(asRoot.status, 1);
        EXPECT_EQ(asRoot.err, "tarvenna-table: /proc/version: Input/output error\n");
    }
}

// As ulimit -f 1 leaves a shell's commands: SIGXFSZ at its default, which would end the run.
TEST_F(OutputTarget, AFileSizeLimitIsAFailedWriteWithNothingLeftBehind) {
    ASSERT_FALSE(folder.empty());
    // A thousand values take at least a digit and a separator each, well over the limit of 1024
    // bytes.
    const std::vector<std::string> longTable{"--a", "sine:0,359,1000,0,63", "--c", "a"};
    putFile("old.inc", "old\n", 0640);
    putFile("stdout.inc", "", 0640);
    RunSetup limited;
    limited.fileSizeLimit = 1024;
    for (const char* name : {"old.inc", "new.inc"}) {
        SCOPED_TRACE(name);
        const std::string target = (folder / name).string();
        const ProgramRun run = runTable(with(longTable, {"-o", target}), limited);
        // A run ended by SIGXFSZ would give -1 here, so status 1 shows that the program lived to
        // report the failed write.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tarvenna-table: " + target + ": File too large\n");
    }
    // Here the limit strikes the redirected output, and the message names no path. The bytes in
    // stdout.inc are not compared, since some may have been written before the limit was reached.
    limited.stdoutFile = (folder / "stdout.inc").string();
    const ProgramRun redirected = runTable(longTable, limited);
    EXPECT_EQ(redirected.status, 1);
    EXPECT_EQ(redirected.err, "tarvenna-table: standard output: File too large\n");
    EXPECT_EQ(contents(folder / "old.inc"), "old\n");
    // new.inc must be missing: a failed write leaves neither a partial file nor a temporary one.
    EXPECT_EQ(entries(), (std::vector<std::string>{"old.inc", "stdout.inc"}));
}

// getfacl's own listing before and after, so the access list is read by the system's tool.
TEST_F(OutputTarget, AReplacedFileKeepsItsAccessListAndMode) {
    ASSERT_FALSE(folder.empty());
    putFile("acl.inc", "old\n", 0640);
    const std::string file = (folder / "acl.inc").string();
    if (std::system(("/usr/bin/setfacl -m u:daemon:rw " + file + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no ACL can be set here";
    const auto listing = [&] {
        const ProgramRun run =
            runProgram({"/usr/bin/getfacl", "--omit-header", "--absolute-names", file});
        return run.out;
    };
    const std::string before = listing();
    // The run is only worth comparing if the extra entry for daemon is really there, so a
    // different listing ends the test.
    ASSERT_EQ(before, "user::rw-\nuser:daemon:rw-\ngroup::r--\nmask::rw-\nother::---\n\n");
    const ProgramRun run = runTable(with(nine, {"-o", file}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(file), nineText);
    EXPECT_EQ(listing(), before);
    // With an access list the group bits of the mode show the mask, here rw-, and not the group's
    // own r--. That is why a file made with 0640 reads as 0660.
    EXPECT_EQ(modeOf(file), 0660u);
    EXPECT_EQ(entries(), std::vector<std::string>{"acl.inc"});
}

// The user's own attributes go with the text into the replacement, as cp --preserve=xattr takes
// them, an empty one too; the replacement is nobody's own, so nobody must be able to set them.
TEST_F(OutputTarget, AReplacedFileKeepsItsUserAttributes) {
    ASSERT_FALSE(folder.empty());
    putFile("attr.inc", "old\n", 0666);
    const std::string file = (folder / "attr.inc").string();
    const std::string origin = "written by hand";
    if (::setxattr(file.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0 ||
        ::setxattr(file.c_str(), "user.empty", "", 0, 0) != 0)
        GTEST_SKIP() << "no user attributes can be set here";
    RunSetup asNobody;
    asNobody.user = nobodyIfRoot();
    const ProgramRun run = runTable(with(nine, {"-o", file}), asNobody);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(file), nineText);
    const auto attribute = [&](const char* name) {
        std::string value(64, '\0');
        const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
        return size < 0 ? std::string("<none>") : value.substr(0, static_cast<std::size_t>(size));
    };
    EXPECT_EQ(attribute("user.origin"), origin);
    EXPECT_EQ(attribute("user.empty"), "");
    EXPECT_EQ(modeOf(file), 0666u);
    EXPECT_EQ(entries(), std::vector<std::string>{"attr.inc"});
}

// A new file would take one of the names only and leave the other with the old text, where the
// shell's > writes both; so it is refused, and both names keep the old text.
TEST_F(OutputTarget, AFileWithAnotherHardLinkIsRefusedAndKept) {
    ASSERT_FALSE(folder.empty());
    putFile("one.inc", "old\n", 0644);
    fs::create_hard_link(folder / "one.inc", folder / "two.inc");
    const std::string target = (folder / "one.inc").string();
    const ProgramRun run = runTable(with(nine, {"-o", target}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvenna-table: " + target +
                           ": has other hard links, which a replacement would leave with the old "
                           "text\n");
    EXPECT_EQ(contents(folder / "one.inc"), "old\n");
    EXPECT_EQ(contents(folder / "two.inc"), "old\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"one.inc", "two.inc"}));
}

// Where the kernel lets only a privileged process link a descriptor itself, the file without a
// name takes its place through /proc, as a new file and over an old one.
TEST_F(OutputTarget, AFileWithoutANameIsLinkedThroughProcWhereItsDescriptorCannotBe) {
    ASSERT_FALSE(folder.empty());
    RunSetup setup;
    setup.environment = environmentPreloading(TARVENNA_LINK_ONLY_THROUGH_PROC);
    putFile("old.inc", "old\n", 0640);
    // new.inc doesn't exist yet and old.inc does, so both the creating and the replacing path are
    // run.
    for (const char* name : {"new.inc", "old.inc"}) {
        const ProgramRun run = runTable(with(nine, {"-o", (folder / name).string()}), setup);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(contents(folder / name), nineText) << name;
    }
    EXPECT_EQ(modeOf(folder / "old.inc"), 0640u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"new.inc", "old.inc"}));
}

// Every binary format of the table, with a size or without; a text format goes to the terminal.
TEST_F(OutputTarget, RawBytesAreNotSentToATerminal) {
    ASSERT_FALSE(folder.empty());
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    RunSetup onTerminal;
    // The terminal becomes the program's standard output. The master end stays open until the last
    // run, as the other end can't be used without it.
    onTerminal.stdoutFile = ::ptsname(terminal);
    const std::vector<std::string> table{"--a", "sine:0,90,4,0,255", "--c", "a"};
    const std::vector<std::string> bytes{"--size", "byte"};
    // The sizes follow from four values. One byte each gives 4, a 44-byte WAV header makes 48, and
    // a 128-byte npy header makes 132, or 160 with 8-byte doubles. Intel HEX takes a 20-character
    // data record and a 12-character end record, newlines included, which is 32.
    struct Case {
        std::vector<std::string> output;
        std::string refusedBy;  // empty: written
        std::size_t fileSize;
    };
    const Case cases[] = {
        {with(bytes, {"--binary", "--endian", "little"}), "--binary", 4},
        {with(bytes, {"--format", "bin", "--preset", "acme"}), "--binary", 4},
        {with(bytes, {"--format", "wav"}), "--format wav", 48},
        {with(bytes, {"--format", "npy"}), "--format npy", 132},
        {{"--format", "npy", "--form", "double"}, "--format npy", 160},
        {with(bytes, {"--format", "ihex"}), "", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output[c.output.size() - 1]);
        const std::vector<std::string> arguments = with(table, c.output);
        const ProgramRun shown = runTable(arguments, onTerminal);
        if (c.refusedBy.empty()) {
            EXPECT_EQ(shown.status, 0) << shown.err;
        } else {
            // This refusal ends with status 2, unlike the failed writes above, which end with 1.
            EXPECT_EQ(shown.status, 2);
            EXPECT_EQ(shown.err, "tarvenna-table: " + c.refusedBy +
                                     ": standard output is a terminal: redirect it or give -o\n");
        }
        // With -o the same arguments must work although standard output is still the terminal. The
        // file is reused by each row, so the last one, 32 bytes over 160, also shows that no old
        // bytes remain.
        const std::string file = (folder / "q.bin").string();
        const ProgramRun named = runTable(with(arguments, {"-o", file}), onTerminal);
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(contents(file).size(), c.fileSize);
        // Without the setup standard output is a pipe, and the raw bytes are allowed.
        EXPECT_EQ(runTable(arguments).status, 0);
    }
    ::close(terminal);
}

}  // namespace
