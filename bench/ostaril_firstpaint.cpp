// Start-up yardstick: Ostaril itself, quit right after its main window's first paint.
#include "FirstPaint.h"
#include "Program.h"

int main(int argc, char** argv) { return runProgram(argc, argv, QuitAfterFirstPaint); }
