// Program entry of Ostaril.
#include "Program.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
