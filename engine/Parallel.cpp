#include "engine/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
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

namespace {

// How many pieces a worker may make ahead of the one being taken.
constexpr std::size_t piecesAheadPerWorker = 4;

// The pieces between the workers and the calling thread, which takes them in order.
class PieceLine {
public:
    PieceLine(std::size_t count, std::size_t workers)
        : pieces_(count), made_(count, 0), ahead_(workers * piecesAheadPerWorker) {}

    // The next piece for a worker to make, once it is not too far ahead; none when all are
    // handed out or the line has stopped.
    bool claim(std::size_t& index) {
        std::unique_lock lock(mutex_);
        taken_.wait(lock,
                    [&] { return stopped_ || next_ >= pieces_.size() || next_ < done_ + ahead_; });
        if (stopped_ || next_ >= pieces_.size())
            return false;
        index = next_++;
        if (!spares_.empty()) {
            pieces_[index] = std::move(spares_.back());
            spares_.pop_back();
        }
        return true;
    }

    // A taken piece's storage, emptied, for a piece made later: storage is had and given back a
    // few times rather than once a piece, which on many threads costs the kernel more than the
    // text does.
    void recycle(std::size_t index) {
        const std::lock_guard lock(mutex_);
        std::string& piece = pieces_[index];
        piece.clear();
        spares_.push_back(std::move(piece));
    }

    std::string& piece(std::size_t index) { return pieces_[index]; }

    void madeOne(std::size_t index) {
        {
            const std::lock_guard lock(mutex_);
            made_[index] = 1;
        }
        madeOne_.notify_one();
    }

    void fail(std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = failure;
            stopped_ = true;
        }
        madeOne_.notify_all();
        taken_.notify_all();
    }

    // Waits for the piece; false when the line stopped before it was made.
    bool waitFor(std::size_t index) {
        std::unique_lock lock(mutex_);
        madeOne_.wait(lock, [&] { return stopped_ || made_[index] != 0; });
        return made_[index] != 0 && !failure_;
    }

    // A piece taken lets one more worker go ahead; waking them all for it would cost each a
    // trip through the kernel for nothing.
    void takenOne(bool goOn) {
        bool stopped = false;
        {
            const std::lock_guard lock(mutex_);
            ++done_;
            stopped_ = stopped_ || !goOn;
            stopped = stopped_;
        }
        if (stopped)
            taken_.notify_all();
        else
            taken_.notify_one();
    }

    std::exception_ptr failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    std::vector<std::string> pieces_;
    std::vector<std::string> spares_;
    std::vector<char> made_;
    std::size_t ahead_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable madeOne_;
    std::condition_variable taken_;
};

void makeAndTakeHere(std::size_t count, const std::function<void(std::size_t, std::string&)>& make,
                     const std::function<bool(std::size_t, std::string&)>& take) {
    std::string piece;
    for (std::size_t i = 0; i < count; ++i) {
        piece.clear();
        make(i, piece);
        if (!take(i, piece))
            return;
    }
}

}  // namespace

void forEachPieceInOrder(std::size_t count,
                         const std::function<void(std::size_t, std::string&)>& make,
                         const std::function<bool(std::size_t, std::string&)>& take) {
    const std::size_t workers = std::min<std::size_t>(workerCount(), count);
    if (workers <= 1) {
        makeAndTakeHere(count, make, take);
        return;
    }
    PieceLine line(count, workers);
    const auto work = [&] {
        std::size_t index = 0;
        while (line.claim(index)) {
            try {
                make(index, line.piece(index));
            } catch (...) {
                line.fail(std::current_exception());
                return;
            }
            line.madeOne(index);
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        // The calling thread takes the pieces; with no thread to be had it makes them too.
        try {
            for (std::size_t i = 0; i < workers; ++i)
                threads.emplace_back(work);
        } catch (const std::system_error&) {
            if (threads.empty()) {
                makeAndTakeHere(count, make, take);
                return;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!line.waitFor(i)) {
                line.takenOne(false);
                break;
            }
            std::string& piece = line.piece(i);
            const bool goOn = take(i, piece);
            line.recycle(i);
            line.takenOne(goOn);
            if (!goOn)
                break;
        }
    }
    if (const std::exception_ptr failure = line.failure())
        std::rethrow_exception(failure);
}
