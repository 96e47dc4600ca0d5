// The printed sheets as PDF files, drawn by the sheet module loaded for them: the year's
// ("festivos calendario") and the deadlines' ("festivos vencimientos --formato pdf").
#pragma once

#include "DeadlineSheetContent.h"
#include "Request.h"

// Writes the year's sheet to the request's file (complete or not at all) or to standard output;
// throws UsageError for a terminal on standard output, WriteError where it cannot be written.
void WriteYearSheet(const SheetRequest& request);

// The same for the deadlines' sheet of `content`, to `output` ("-" or empty: standard output).
void WriteDeadlineSheet(const DeadlineSheetContent& content, SheetPaper paper, const std::string& output);
