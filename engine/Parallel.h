#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

// Makes `count` pieces of text on every worker and hands each to take(index, piece) on the
// calling thread in their order, as soon as it and those before it are made, so that what take
// does with one piece overlaps the making of the next; a few pieces at most wait for it. A false
// from take stops the making; an exception of make ends the others first and goes on. With one
// worker, or a single piece, everything runs here, each piece taken as it is made.
void forEachPieceInOrder(std::size_t count,
                         const std::function<void(std::size_t, std::string&)>& make,
                         const std::function<bool(std::size_t, std::string&)>& take);

// The items one range should hold at least for threads to pay: a few hundred microseconds of
// work at table speeds.
inline constexpr std::size_t minimumPerThread = 1 << 16;
