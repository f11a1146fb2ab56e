#include "output/Export.h"

void Closefile(Services&, const std::string&, const std::string&) {}
void saveToFile(Services&, const std::string&, std::string&) {}
void saveToClipboard(Services&, const std::string&) {}
