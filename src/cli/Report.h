// What a change on the desktop did, told on the terminal.
#pragma once

#include "Outcome.h"

// Its message on standard output, or on standard error with exit status 2; a notice of what it
// left alone on standard error too, with the change done (0).
int Report(const Outcome& outcome);
