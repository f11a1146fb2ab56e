#include "cli/Program.h"
#include "output/Formats.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv, formats());
}
