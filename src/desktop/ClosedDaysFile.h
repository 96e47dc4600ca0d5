// "--cierres ARCHIVO": the days an office closes of its own, read from a text file.
#pragma once

#include "Outcome.h"
#include "Terms.h"

#include <string>

// The largest closures file read: a list of dates a person keeps is a few kilobytes.
inline constexpr std::size_t LargestClosuresFile = 4u << 20;

// Reads a file of dates (2026-12-21) and inclusive ranges (2026-12-20:2027-01-10), one a line, each
// optionally followed by a name; "#" starts a comment, blank lines are skipped. Only a regular
// file of at most LargestClosuresFile bytes is read, of printable UTF-8 (tabs between fields).
// The names are kept line by line only `withLines`. A failure says "ARCHIVO:LÍNEA: reason" for a
// bad line, or why the file could not be read.
[[nodiscard]] Result<ClosedDays> ReadClosedDays(const std::string& path, bool withLines);

// The same read from a text; a bad line is told as `where` and its number ("cierres.txt:3: ...").
[[nodiscard]] Result<ClosedDays> ClosedDaysOfText(std::string_view text, const std::string& where, bool withLines);

// A closure as a line of such a file: "2026-12-21", or "2026-12-20:2027-01-10", then its name.
[[nodiscard]] std::string ClosureLine(const NamedClosure& closure);
