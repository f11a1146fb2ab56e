// Writes the command fuzz target's dictionary, made from the options the parser adds and the
// formats' table, to the file named: tarvenna-command-dictionary FILE.
#include <fstream>
#include <iostream>

#include "fuzz/command/dictionary/CommandDictionary.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarvenna-command-dictionary FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << commandDictionary(commandOptions());
    file.close();
    if (!file) {
        std::cerr << "tarvenna-command-dictionary: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
