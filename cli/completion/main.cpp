// Writes the bash completion of tarvenna-table, made from the options its parser adds, to the
// file named: tarvenna-table-completion FILE.
#include <fstream>
#include <iostream>

#include "cli/completion/BashCompletion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarvenna-table-completion FILE\n";
        return 2;
    }
    std::string script;
    if (Result r = bashCompletion(commandOptions(), script); !r.ok) {
        std::cerr << "tarvenna-table-completion: " << r.message << "\n";
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << script;
    file.close();
    if (!file) {
        std::cerr << "tarvenna-table-completion: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
