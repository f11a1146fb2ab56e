#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

#ifndef TARVENNA_NO_UNNAMED_FILES
#error "TARVENNA_NO_UNNAMED_FILES must name the module that hides O_TMPFILE"
#endif

namespace {

namespace fs = std::filesystem;

// About 88 MB of text, written in one go after the values are made.
const std::vector<std::string> bigTable{"--a", "sine:0,360,16777216,0,63", "--c", "a"};
// Less than half of the text, so that much of the write is still ahead when the signal is sent.
constexpr off_t lateInTheWrite = 40'000'000;

// stopName uses these values as indexes into its list of names, so both must keep the same order.
enum class Moment { BeforeTheTemporary, EarlyInTheWrite, LateInTheWrite };

// What of the file being written can be seen from outside: its size, whether it has a name, and
// who may read it.
struct Temporary {
    off_t size = 0;
    bool named = false;
    mode_t mode = 0;
};

std::optional<Temporary> findTemporary(pid_t pid, const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        struct stat info {};
        if (entry.path().filename().string().starts_with(".") &&
            ::stat(entry.path().c_str(), &info) == 0)
            return Temporary{info.st_size, true, info.st_mode & 07777};
    }
    // A file without a name shows among the descriptors as "<folder>/#<inode> (deleted)".
    const fs::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : fs::directory_iterator(descriptors, ignored)) {
        const std::string linked = fs::read_symlink(entry.path(), ignored).string();
        struct stat info {};
        if (linked.starts_with((folder / "#").string()) && linked.ends_with(" (deleted)") &&
            ::stat(entry.path().c_str(), &info) == 0)
            return Temporary{info.st_size, false, info.st_mode & 07777};
    }
    return std::nullopt;
}

// Until the child has become the program, its exe link names another file. Without this check
// BeforeTheTemporary would hold at once, and the signal could arrive before the program had
// started.
bool runsTheProgram(pid_t pid) {
    std::error_code ignored;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ignored);
    return exe == fs::canonical(tableProgram, ignored);
}

bool reached(Moment moment, pid_t pid, const fs::path& folder, std::optional<Temporary>& seen) {
    if (!runsTheProgram(pid))
        return false;
    // Overwritten at each look, so on success the caller has the very sighting that decided the
    // moment.
    seen = findTemporary(pid, folder);
    switch (moment) {
        case Moment::BeforeTheTemporary:
            return !seen;
        case Moment::EarlyInTheWrite:
            return seen && seen->size > 0;
        case Moment::LateInTheWrite:
            return seen && seen->size >= lateInTheWrite;
    }
    return false;
}

struct Stop {
    const char* name;
    int signal;
    Moment moment;
    bool unnamedFiles;  // false: as on a file system without O_TMPFILE
};

class StoppedWrite : public ::testing::TestWithParam<Stop> {
protected:
    StoppedWrite() {
        std::string name = (fs::temp_directory_path() / "tarvenna-stopped-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place. On failure the folder stays empty,
        // which the test body asserts against first.
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
    }
    ~StoppedWrite() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_P(StoppedWrite, LeavesTheOldFileWholeAndNothingBesideIt) {
    ASSERT_FALSE(folder.empty());
    const Stop& stop = GetParam();
    const fs::path target = folder / "big.inc";
    std::ofstream(target) << "old\n";
    fs::permissions(target, static_cast<fs::perms>(0640));

    RunSetup setup;
    if (!stop.unnamedFiles)
        setup.environment = environmentPreloading(TARVENNA_NO_UNNAMED_FILES);
    const pid_t pid = startTable(with(bigTable, {"-o", target.string()}), setup);
    ASSERT_GT(pid, 0);
    std::optional<Temporary> seen;
    int status = 0;
    bool ended = false;
    while (!reached(stop.moment, pid, folder, seen)) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        // A write of 88 MB takes tens of milliseconds, so a look every 100 µs sees it under way.
        ::usleep(100);
    }
    if (!ended) {
        ::kill(pid, stop.signal);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    ASSERT_FALSE(ended) << "the run ended before the moment came";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop.signal) << "status " << status;
    if (stop.moment != Moment::BeforeTheTemporary) {
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->named, !stop.unnamedFiles);
        // The old file's mode only once the new one is whole: until then it is the writer's.
        EXPECT_EQ(seen->mode, 0600u);
    }
    EXPECT_EQ(contents(target), "old\n");
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"big.inc"});
}

std::vector<Stop> stops() {
    struct Signal {
        const char* name;
        int number;
    };
    // Every signal whose default ends the process and that is no fault of the program's.
    const Signal signals[] = {
        {"Hangup", SIGHUP},          {"Interrupt", SIGINT}, {"Quit", SIGQUIT},
        {"BrokenPipe", SIGPIPE},     {"Alarm", SIGALRM},    {"Terminate", SIGTERM},
        {"User1", SIGUSR1},          {"User2", SIGUSR2},    {"Profiling", SIGPROF},
        {"VirtualAlarm", SIGVTALRM}, {"CpuLimit", SIGXCPU}};
    std::vector<Stop> all;
    for (const Signal& s : signals) {
        all.push_back({s.name, s.number, Moment::BeforeTheTemporary, true});
        all.push_back({s.name, s.number, Moment::EarlyInTheWrite, true});
        all.push_back({s.name, s.number, Moment::LateInTheWrite, true});
        all.push_back({s.name, s.number, Moment::EarlyInTheWrite, false});
        all.push_back({s.name, s.number, Moment::LateInTheWrite, false});
    }
    return all;
}

std::string stopName(const ::testing::TestParamInfo<Stop>& info) {
    static constexpr const char* moments[] = {"BeforeTheTemporary", "EarlyInTheWrite",
                                              "LateInTheWrite"};
    // Test names must be unique, and the suffix parts the two kinds of temporary:
    // HangupEarlyInTheWrite and HangupEarlyInTheWriteWithAHiddenName.
    return std::string(info.param.name) + moments[static_cast<int>(info.param.moment)] +
           (info.param.unnamedFiles ? "" : "WithAHiddenName");
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedWrite, ::testing::ValuesIn(stops()), stopName);

}  // namespace
