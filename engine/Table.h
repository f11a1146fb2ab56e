#pragma once

#include <cstddef>
#include <vector>

#include "engine/ZeroedAllocator.h"

// Tables A and B hold singles in the window's arithmetic and doubles in the exact one; table C
// always holds doubles.
template <typename Real>
using Table = std::vector<Real, ZeroedAllocator<Real>>;
using SingleTable = Table<float>;
using DoubleTable = Table<double>;

// The largest count any table may have; checked when the fields are read.
inline constexpr float maxCount = 16777216.0f;

// Slots 0 ... N, N being the count rounded half to even: always one spare slot or more.
std::size_t slotCount(double count);

// The number of values: the whole part of the count.
std::size_t valueCount(double count);

// Reallocates a table whole, with `size` zeroed slots: in place when its storage is large
// enough, else in new storage that takes the old one's place only once it is had, so running out
// of memory leaves the old table as it was.
// New storage is zero already, so only storage used before is written.
template <typename T, typename Allocator>
void reallocate(std::vector<T, Allocator>& table, std::size_t size) {
    if (size <= table.capacity()) {
        table.assign(size, T{});
        return;
    }
    std::vector<T, Allocator> fresh(size);
    table.swap(fresh);
}
