#include "output/NumberForm.h"

const char* numberFormCaption(NumberForm) { return ""; }

bool appendNumber(std::string&, double, NumberForm) { return true; }
