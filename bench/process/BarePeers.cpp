// Whole-process peers of tarvenna-table at 2^24 values, for hyperfine beside it:
//   bare-peers text N FILE THREADS  sin, to_chars and one writev of line-aligned pieces
//   bare-peers words N FILE [LOW HIGH]  a uint16_t vector of the rounded sine from LOW to HIGH
//                                       (0 and 65535 when not given) and one fwrite
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// One full period over n values, moved into 0 to high. With high = 63, k = 0 gives 31.5, a quarter
// of the way gives 63 and three quarters give 0.
double sineAt(std::size_t k, std::size_t n, double high) {
    return std::sin(static_cast<double>(k) * 6.283185307179586 / static_cast<double>(n)) *
               (high / 2) +
           high / 2;
}

int text(std::size_t n, const char* path, std::size_t parts) {
    std::vector<std::string> pieces(parts);
    const auto piece = [&](std::size_t part) {
        // Pieces end on whole lines of eight values. For n = 20 and two parts there are 3 lines:
        // the first piece takes values 0 to 7, the second 8 to 19, where min stops it short of 24.
        const std::size_t lines = (n + 7) / 8;
        const std::size_t first = std::min(n, lines * part / parts * 8);
        const std::size_t last = std::min(n, lines * (part + 1) / parts * 8);
        std::string& out = pieces[part];
        // Room for sixteen characters a value; two digits and a separator need three. The string
        // is cut to its real length at the end.
        out.resize((last - first) * 16);
        char* at = out.data();
        for (std::size_t k = first; k < last; ++k) {
            at = std::to_chars(at, out.data() + out.size(),
                               static_cast<int>(std::lrint(sineAt(k, n, 63))))
                     .ptr;
            *at++ = k % 8 == 7 ? '\n' : ',';
        }
        out.resize(static_cast<std::size_t>(at - out.data()));
    };
    {
        // The block ends the threads' life: leaving it joins them, so every piece is complete
        // before its address and length are taken below.
        std::vector<std::jthread> threads;
        for (std::size_t part = 1; part < parts; ++part)
            threads.emplace_back(piece, part);
        piece(0);
    }
    std::vector<iovec> vectors;
    for (std::string& out : pieces)
        vectors.push_back({out.data(), out.size()});
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::writev(fd, vectors.data(), static_cast<int>(vectors.size())) < 0)
        return 1;
    // A delayed write error can surface only at close, so its result decides the exit code too.
    return ::close(fd) == 0 ? 0 : 1;
}

// As --precision double works it out: the angle in degrees, then its radians, mid + range/2 x sine.
int words(std::size_t n, const char* path, double low, double high) {
    const double step = 360.0 / static_cast<double>(n);
    const double mid = (low + high) / 2;
    const double half = (high - low) / 2;
    std::vector<std::uint16_t> table(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double radians = static_cast<double>(k) * step * std::numbers::pi / 180;
        table[k] = static_cast<std::uint16_t>(std::lrint(mid + half * std::sin(radians)));
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file || std::fwrite(table.data(), sizeof table[0], n, file) != n)
        return 1;
    return std::fclose(file) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const std::string_view work = argv[1];
    const auto n = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
    if (work == "text") {
        const std::size_t threads =
            argc > 4 ? std::strtoull(argv[4], nullptr, 10) : std::thread::hardware_concurrency();
        return text(n, argv[3], std::max<std::size_t>(1, threads));
    }
    if (work != "words")
        return 2;
    const bool bounded = argc > 5;
    return words(n, argv[3], bounded ? std::strtod(argv[4], nullptr) : 0,
                 bounded ? std::strtod(argv[5], nullptr) : 65535);
}
