#include <csignal>

#include "cli/Program.h"
#include "output/Formats.h"

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with its reason, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    return runProgram(argc, argv, formats());
}
