#pragma once

#include <cstddef>
#include <functional>

// Work over a whole table split into consecutive ranges, one thread each. Below a size where
// starting threads costs more than they save, and when one thread is asked for, it runs here.

// The threads a large table's work is shared by: TARVENNA_THREADS when set to a number (1 runs
// everything on the calling thread), else the processors this process may run on.
unsigned workerCount();

// Sets the count workerCount gives from here on; 0 goes back to the environment's or the
// processors'.
void setWorkerCount(unsigned count);

// How many ranges work over n items is split into: one per worker, each at least minimum items.
std::size_t rangeCount(std::size_t n, std::size_t minimum);

// Calls work(part, first, last) for the consecutive ranges [first, last) that cover [0, n),
// `parts` of them (from rangeCount), each but the last a multiple of `align` long, all at once
// on threads of their own; part 0 runs on the calling thread. Returns when all have ended.
void forEachRange(std::size_t n, std::size_t parts, std::size_t align,
                  const std::function<void(std::size_t, std::size_t, std::size_t)>& work);

// The items one range should hold at least for threads to pay: a few hundred microseconds of
// work at table speeds.
inline constexpr std::size_t minimumPerThread = 1 << 16;
