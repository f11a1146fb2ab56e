// tarvenna-table with the lines format in its table.
#include "cli/Program.h"
#include "fakes/LinesFormat.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv, formatsWithLines());
}
