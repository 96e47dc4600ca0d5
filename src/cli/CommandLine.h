// Reading festivos' command line into the request of the command it names.
#pragma once

#include "Request.h"

// Reads the command line; `today` stands in for the dates and years the user leaves out. Throws
// UsageError for what it cannot take.
[[nodiscard]] Request ParseRequest(int argc, char** argv, CivilDate today);
