// The whole-process peer of a formula table: mid + range/2*sin(r) compiled into a loop, its
// values rounded to bytes on THREADS threads over ranges and written in one write, the bytes
// tarvenna-table writes for --a 'expr:0,360,N,LOW,HIGH:mid+range/2*sin(r)' --c a --size byte
// --binary.
//   formula-peer N LOW HIGH FILE [THREADS]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

namespace {

struct Sweep {
    double step;
    double mid;
    double half;
};

void fill(std::uint8_t* bytes, std::size_t first, std::size_t last, Sweep sweep) {
    for (std::size_t k = first; k < last; ++k) {
        const double r = static_cast<double>(k) * sweep.step * std::numbers::pi / 180;
        bytes[k] = static_cast<std::uint8_t>(std::nearbyint(sweep.mid + sweep.half * std::sin(r)));
    }
}

bool written(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote <= 0)
            return false;
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const auto n = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
    const double low = std::strtod(argv[2], nullptr);
    const double high = std::strtod(argv[3], nullptr);
    const std::size_t parts = std::max<std::size_t>(
        1, argc > 5 ? std::strtoull(argv[5], nullptr, 10) : std::thread::hardware_concurrency());
    const Sweep sweep{360.0 / static_cast<double>(n), (low + high) / 2, (high - low) / 2};

    std::vector<std::uint8_t> bytes(n);
    {
        std::vector<std::jthread> threads;
        for (std::size_t part = 1; part < parts; ++part)
            threads.emplace_back(fill, bytes.data(), n * part / parts, n * (part + 1) / parts,
                                 sweep);
        fill(bytes.data(), 0, n / parts, sweep);
    }
    const int fd = ::open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || !written(fd, bytes.data(), n))
        return 1;
    return ::close(fd) == 0 ? 0 : 1;
}
