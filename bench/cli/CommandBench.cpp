// tarvenna-table's own time on the work of the window's whole flow: the process started, Sine A,
// "A", the "Rounded" text written to a file and the process ended, with its peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

// Runs the command with its output on /dev/null; false when it does not succeed.
bool runTable(const std::vector<std::string>& arguments, rusage& usage) {
    std::vector<std::string> words{TARVENNA_TABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void sineCopiedToAFile(benchmark::State& state) {
    // Where the machine keeps temporary files ($TMPDIR, else /tmp), in a folder of its own.
    std::string folder =
        (std::filesystem::temp_directory_path() / "tarvenna-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder + "/table.txt";
    const std::vector<std::string> arguments{
        "--a", "sine:0,359," + std::to_string(state.range(0)) + ",0,63", "--c", "a", "-o", file};
    rusage usage{};
    for (auto _ : state) {
        if (!runTable(arguments, usage)) {
            state.SkipWithError("tarvenna-table failed");
            break;
        }
    }
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    reportPerValue(state, state.range(0));
    std::remove(file.c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(sineCopiedToAFile)
    ->Arg(65536)
    ->Arg(1048576)
    ->Arg(16777216)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
