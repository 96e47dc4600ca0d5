// The program: start-up, the main window with its About box, and the message loop.
#pragma once

#include <QWidget>

#include <functional>

// What screen readers are told of the main window and the month grids; the program installs it
// at start-up, once.
void installAccessibility();

// Runs Ostaril and returns its exit code: 0 after the main window closes, 1 when start-up fails.
// The command line is not read. `beforeShow` sees the main window just before it is first shown.
int runProgram(int argc, char** argv, const std::function<void(QWidget&)>& beforeShow = {});
