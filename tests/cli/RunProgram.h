#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef TARVENNA_TABLE
#error "TARVENNA_TABLE must name the tarvenna-table binary"
#endif

// The path of the binary under test.
inline const std::string tableProgram = TARVENNA_TABLE;

// How a program ended and what it wrote.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// What the child is set up with before the program starts.
struct RunSetup {
    std::optional<std::string> stdoutFile;  // instead of the pipe, opened to append as >> does
    std::optional<rlim_t> fileSizeLimit;    // as ulimit -f sets it
    std::optional<rlim_t> memoryLimit;      // bytes of address space, as ulimit -v sets it
    std::optional<std::pair<uid_t, gid_t>> user;
    std::optional<std::vector<std::string>> environment;  // else the test's own
};

// The user nobody, for a run that root's rights would make pass; nothing when the tests do not
// run as root, since then the folder's own mode already applies.
inline std::optional<std::pair<uid_t, gid_t>> nobodyIfRoot() {
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* user = ::getpwnam("nobody");
    if (user == nullptr)
        return std::nullopt;
    return std::pair{user->pw_uid, user->pw_gid};
}

namespace runprogram {

inline std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> list;
    for (std::string& w : words)
        list.push_back(w.data());
    list.push_back(nullptr);
    return list;
}

// Only system calls between fork and exec, since the test may have threads (the window's). The
// signals start at their defaults, as a shell starts a command, whatever the test runner ignores.
[[noreturn]] inline void startChild(int out, int err, const RunSetup& setup, char** argv,
                                    char** envp, int outFile) {
    if (::dup2(outFile >= 0 ? outFile : out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        ::_exit(126);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2,
                             SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ}) {
        if (::signal(signal, SIG_DFL) == SIG_ERR)
            ::_exit(126);
    }
    if (setup.fileSizeLimit) {
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(126);
    }
    if (setup.memoryLimit) {
        const rlimit limit{*setup.memoryLimit, *setup.memoryLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(126);
    }
    if (setup.user && (::setgroups(0, nullptr) != 0 || ::setgid(setup.user->second) != 0 ||
                       ::setuid(setup.user->first) != 0))
        ::_exit(126);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

inline std::vector<std::string> environmentFor(const RunSetup& setup) {
    if (setup.environment)
        return *setup.environment;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    return environment;
}

}  // namespace runprogram

// The test's own environment with a module loaded into the program before the C library.
inline std::vector<std::string> environmentPreloading(const std::string& module) {
    std::vector<std::string> environment = runprogram::environmentFor({});
    environment.push_back("LD_PRELOAD=" + module);
    // A sanitizer's runtime would otherwise insist on being loaded first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::erase_if(environment, [](const std::string& variable) {
        return variable.starts_with("ASAN_OPTIONS=");
    });
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                          ":verify_asan_link_order=0");
    return environment;
}

// Runs the program with these arguments (the first is its path) and collects both outputs.
inline ProgramRun runProgram(std::vector<std::string> argv, const RunSetup& setup = {}) {
    ProgramRun run;
    std::vector<std::string> environment = runprogram::environmentFor(setup);
    std::vector<char*> args = runprogram::pointers(argv);
    std::vector<char*> envp = runprogram::pointers(environment);
    int outFile = -1;
    if (setup.stdoutFile) {
        outFile = ::open(setup.stdoutFile->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (outFile < 0)
            return run;
    }
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0)
        runprogram::startChild(out[1], err[1], setup, args.data(), envp.data(), outFile);
    ::close(out[1]);
    ::close(err[1]);
    if (outFile >= 0)
        ::close(outFile);

    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    for (int open = 2; open > 0;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

inline std::filesystem::path tableFolder() {
    return std::filesystem::path(tableProgram).parent_path();
}

// A copy of the binary that every user may run, for runs as another user:
// the build folder may be closed to them. It goes when the tests end.
inline const std::string& tableProgramForAnyone() {
    struct Copy {
        std::filesystem::path folder;
        std::string program = tableProgram;
        Copy() {
            std::string name =
                (std::filesystem::temp_directory_path() / "tarvenna-table-bin-XXXXXX").string();
            if (::mkdtemp(name.data()) == nullptr)
                return;
            folder = name;
            const std::filesystem::path copy = folder / "tarvenna-table";
            std::error_code failed;
            std::filesystem::copy_file(tableProgram, copy, failed);
            const auto open =
                std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec;
            std::filesystem::permissions(folder, open, failed);
            std::filesystem::permissions(copy, open, failed);
            if (!failed)
                program = copy.string();
        }
        ~Copy() {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
    };
    static const Copy copy;
    return copy.program;
}

// Runs tarvenna-table with these arguments.
inline ProgramRun runTable(const std::vector<std::string>& arguments, const RunSetup& setup = {}) {
    std::vector<std::string> argv{setup.user ? tableProgramForAnyone() : tableProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(std::move(argv), setup);
}

// Starts tarvenna-table with these arguments and its outputs discarded, for a test that stops it
// part-way; the caller waits for the returned process.
inline pid_t startTable(const std::vector<std::string>& arguments, const RunSetup& setup = {}) {
    std::vector<std::string> argv{tableProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = runprogram::environmentFor(setup);
    std::vector<char*> args = runprogram::pointers(argv);
    std::vector<char*> envp = runprogram::pointers(environment);
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (discard < 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0)
        runprogram::startChild(discard, discard, setup, args.data(), envp.data(), -1);
    ::close(discard);
    return child;
}

// The arguments followed by more.
inline std::vector<std::string> with(std::vector<std::string> arguments,
                                     const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string contents(const std::filesystem::path& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The digits of a text that is exactly before, one or more digits, then after; else nothing.
inline std::optional<std::string> digitsBetween(const std::string& text, const std::string& before,
                                                const std::string& after) {
    if (text.size() <= before.size() + after.size() || !text.starts_with(before) ||
        !text.ends_with(after))
        return std::nullopt;
    std::string digits = text.substr(before.size(), text.size() - before.size() - after.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return digits;
}
