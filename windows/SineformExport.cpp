// The assembler text and its export to a file or the clipboard.
#include "windows/Sineform.h"

Result Sineform::makefile() { return Result::success(); }
void Sineform::Closefile(const std::string&) {}
void Sineform::Command11_Click() {}
void Sineform::Command12_Click() {}
void Sineform::Option2_Click() {}
