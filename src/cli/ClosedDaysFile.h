// "--cierres ARCHIVO": the days an office closes of its own, read from a text file.
#pragma once

#include "Days.h"

#include <string>

// Reads a file of dates (2026-12-21) and inclusive ranges (2026-12-20:2027-01-10), one a line, each
// optionally followed by a name; "#" starts a comment, blank lines are skipped. A file that cannot
// be read or a bad line throws UsageError: "ARCHIVO:LÍNEA: reason".
Closures ReadClosedDays(const std::string& path);
