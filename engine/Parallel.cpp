#include "engine/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<unsigned> chosenCount{0};

unsigned processorsAllowed() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned countFromEnvironment() {
    const char* text = std::getenv("TARVENNA_THREADS");
    unsigned count = 0;
    if (text && std::from_chars(text, text + std::strlen(text), count).ec == std::errc{} &&
        count > 0)
        return count;
    return processorsAllowed();
}

}  // namespace

unsigned workerCount() {
    if (const unsigned chosen = chosenCount.load(std::memory_order_relaxed); chosen > 0)
        return chosen;
    static const unsigned fromEnvironment = countFromEnvironment();
    return fromEnvironment;
}

void setWorkerCount(unsigned count) {
    chosenCount.store(count, std::memory_order_relaxed);
}

std::size_t rangeCount(std::size_t n, std::size_t minimum) {
    return std::clamp<std::size_t>(n / std::max<std::size_t>(minimum, 1), 1, workerCount());
}

void forEachRange(std::size_t n, std::size_t parts, std::size_t align,
                  const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    parts = std::max<std::size_t>(parts, 1);
    const std::size_t units = (n + align - 1) / align;
    const auto bounds = [&](std::size_t part) { return std::min(n, units * part / parts * align); };
    if (parts == 1) {
        work(0, 0, n);
        return;
    }
    // A part that throws (out of memory) ends the others first; the first exception goes on.
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](std::size_t part) {
        try {
            work(part, bounds(part), bounds(part + 1));
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(parts - 1);
        for (std::size_t part = 1; part < parts; ++part) {
            try {
                threads.emplace_back(run, part);
            } catch (const std::system_error&) {
                // No thread to be had: the part runs here.
                run(part);
            }
        }
        run(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}
