#pragma once

#include <cstddef>
#include <vector>

#include "engine/ZeroedAllocator.h"

// Tables A and B hold singles, table C doubles.
using SingleTable = std::vector<float, ZeroedAllocator<float>>;
using DoubleTable = std::vector<double, ZeroedAllocator<double>>;

// The largest count any table may have; checked when the fields are read.
inline constexpr float maxCount = 16777216.0f;

// Slots 0 ... N, N being the count rounded half to even: always one spare slot or more.
std::size_t slotCount(float count);

// The number of values: the whole part of the count.
std::size_t valueCount(float count);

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
