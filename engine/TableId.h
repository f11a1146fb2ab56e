#pragma once

// The two source sides, and the three tables with their preview boxes.
enum class Side { A, B };
enum class TableId { A, B, C };

// The table a side's operations make.
constexpr TableId tableOf(Side side) {
    return side == Side::A ? TableId::A : TableId::B;
}
