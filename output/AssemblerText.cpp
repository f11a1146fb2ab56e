#include "output/AssemblerText.h"

Result makefile(const DoubleTable&, float, NumberForm, const std::string&, std::string&) {
    return Result::success();
}
