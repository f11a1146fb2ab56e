// The bare loops that bound the operations: what the hardware and the standard library allow.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"

namespace {

void bareSine(benchmark::State& state) {
    timeBareSine(state, asTheyAre);
}
BENCHMARK(bareSine)->Apply(tableSizes);

// Writes each number with std::to_chars into a buffer reserved for all of them.
template <typename Number, typename Write>
void bareToChars(benchmark::State& state, const std::vector<Number>& numbers, Write write) {
    // Allocated once, outside the timing. Thirty-two characters a number is ample for values
    // between 0 and 63: the longest fixed form, 63.0000, takes 7, and no separators are written.
    std::string buffer(numbers.size() * 32, '\0');
    for (auto _ : state) {
        // Each iteration starts again at the front, so every pass after the first overwrites
        // memory that is already touched.
        char* at = buffer.data();
        char* const end = buffer.data() + buffer.size();
        for (const Number number : numbers)
            at = write(at, end, number);
        // Nobody reads the text, so without these two calls the compiler could drop the writes.
        benchmark::DoNotOptimize(at);
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}

// Number appears only in the return type, so each caller names it; Convert is deduced from the
// lambda.
template <typename Number, typename Convert>
std::vector<Number> convertedTable(std::int64_t values, Convert convert) {
    const DoubleTable table = sineTableC(values);
    // Sized by the value count, not by the table, which must hold at least that many slots; the
    // loop below reads no further.
    std::vector<Number> numbers(static_cast<std::size_t>(values));
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = convert(table[k]);
    return numbers;
}

void bareToCharsWhole(benchmark::State& state) {
    // lrint rounds to the nearest whole number and, in the default rounding mode, takes halves to
    // the even one: 30.5 gives 30 and 31.5 gives 32.
    const auto numbers = convertedTable<int>(
        state.range(0), [](double value) { return static_cast<int>(std::lrint(value)); });
    bareToChars(state, numbers,
                [](char* at, char* end, int number) { return std::to_chars(at, end, number).ptr; });
}
BENCHMARK(bareToCharsWhole)->Apply(tableSizes);

void bareToCharsGeneral7(benchmark::State& state) {
    // The doubles were widened from singles, so narrowing them back loses nothing, and the float
    // overload of to_chars is the one timed.
    const auto numbers = convertedTable<float>(
        state.range(0), [](double value) { return static_cast<float>(value); });
    bareToChars(state, numbers, [](char* at, char* end, float number) {
        return std::to_chars(at, end, number, std::chars_format::general, 7).ptr;
    });
}
BENCHMARK(bareToCharsGeneral7)->Apply(tableSizes);

void bareToCharsGeneral15(benchmark::State& state) {
    // With the fraction floored away the general form prints no point: 31.7 becomes 31 and is
    // written as "31".
    const auto numbers =
        convertedTable<double>(state.range(0), [](double value) { return std::floor(value); });
    bareToChars(state, numbers, [](char* at, char* end, double number) {
        return std::to_chars(at, end, number, std::chars_format::general, 15).ptr;
    });
}
BENCHMARK(bareToCharsGeneral15)->Apply(tableSizes);

void bareToCharsFixed4(benchmark::State& state) {
    // The values stay as they are, and the fixed form keeps its trailing zeros: 31.5 is written as
    // "31.5000".
    const auto numbers = convertedTable<double>(state.range(0), [](double value) { return value; });
    bareToChars(state, numbers, [](char* at, char* end, double number) {
        return std::to_chars(at, end, number, std::chars_format::fixed, 4).ptr;
    });
}
BENCHMARK(bareToCharsFixed4)->Apply(tableSizes);

// The formula step's formula compiled into the loop, each variable as the step works it out.
void bareFormula(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Divided in double, then rounded to single and widened again. At the sizes run here the
    // rounding changes nothing: 360 / 65536 = 0.0054931640625 fits a float exactly.
    const double step = static_cast<float>(360.0 / static_cast<double>(n));
    const double minValue = 0;
    const double maxValue = 255;
    const double range = maxValue - minValue;
    const double mid = (minValue + maxValue) / 2;
    // One slot more than the loop fills; only the first n are written.
    SingleTable table(n + 1);
    for (auto _ : state) {
        for (std::size_t k = 0; k < n; ++k) {
            // A quarter of the way round, k = 16384 of 65536, x is 90 degrees, r is pi / 2 and the
            // stored value is 127.5 + 127.5 * 1 = 255.
            const double x = 0 + static_cast<double>(k) * step;
            const double r = x * std::numbers::pi / 180;
            table[k] = static_cast<float>(mid + range / 2 * std::sin(r));
        }
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(bareFormula)->Apply(formulaSizes);

// The whole road of a Rounded table in its barest form: sin, to_chars and one writev of the
// line-aligned pieces to /dev/null, on `parts` threads (one a piece).
void bareSineText(benchmark::State& state, std::size_t parts) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<std::string> pieces(parts);
    for (auto _ : state) {
        // Made anew in each iteration, so starting and joining the threads counts in the time.
        std::vector<std::jthread> threads;
        const auto piece = [&](std::size_t part) {
            // Work is divided by whole lines of eight values, so that no line is split between
            // pieces. With n = 256 and three parts, the 32 lines are cut at 10 and 21, giving the
            // values 0 to 79, 80 to 167 and 168 to 255. Neighbours compute their shared edge
            // alike, so no value is lost or doubled; min holds a short last line to n.
            const std::size_t lines = (n + 7) / 8;
            const std::size_t first = std::min(n, lines * part / parts * 8);
            const std::size_t last = std::min(n, lines * (part + 1) / parts * 8);
            std::string& text = pieces[part];
            // Sixteen characters a value is more than the three needed for two digits and a
            // separator. The string keeps its capacity between iterations, so later ones need no
            // new allocation.
            text.resize((last - first) * 16);
            char* at = text.data();
            for (std::size_t k = first; k < last; ++k) {
                const double value = std::sin(static_cast<double>(k) * 0.001) * 31.5 + 31.5;
                at = std::to_chars(at, text.data() + text.size(),
                                   static_cast<int>(std::lrint(value)))
                         .ptr;
                *at++ = k % 8 == 7 ? '\n' : ',';
            }
            // Cut to what was written, because writev below takes its length from size().
            text.resize(static_cast<std::size_t>(at - text.data()));
        };
        // The calling thread does part 0 itself, so only parts - 1 threads are started; with one
        // part there are none.
        for (std::size_t part = 1; part < parts; ++part)
            threads.emplace_back(piece, part);
        piece(0);
        // Destroying a jthread joins it. This must come before the pieces are read, or writev
        // could take text that is still being written.
        threads.clear();
        std::vector<iovec> vectors;
        for (std::string& text : pieces)
            vectors.push_back({text.data(), text.size()});
        benchmark::DoNotOptimize(::writev(sink, vectors.data(), static_cast<int>(vectors.size())));
    }
    ::close(sink);
    reportPerValue(state, state.range(0));
}
BENCHMARK_CAPTURE(bareSineText, OneCore, 1)->Apply(tableSizes);
// hardware_concurrency may return 0 when the count is unknown; at least one part is needed, since
// the ranges are divided by it.
BENCHMARK_CAPTURE(bareSineText, AllCores, std::max(1u, std::thread::hardware_concurrency()))
    ->Apply(tableSizes);

void memcpyTable(benchmark::State& state) {
    const DoubleTable source = sineTableC(state.range(0));
    DoubleTable target(source.size());
    for (auto _ : state) {
        // Copies every slot of the source, while the time is reported per requested value.
        std::memcpy(target.data(), source.data(), source.size() * sizeof(double));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(memcpyTable)->Apply(tableSizes);

}  // namespace
