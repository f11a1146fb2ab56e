#pragma once

#include <string>

// The texts of one side's five fields, as typed.
struct SideFields {
    std::string startAngle;
    std::string endAngle;
    std::string count;
    std::string minValue;
    std::string maxValue;
};
