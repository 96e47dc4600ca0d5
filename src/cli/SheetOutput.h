// "festivos calendario": the printed year as a PDF file, drawn by the sheet module loaded for it.
#pragma once

#include "Request.h"

// Writes the year's sheet to the request's file (complete or not at all) or to standard output;
// throws UsageError for a terminal on standard output, WriteError where it cannot be written.
void WriteYearSheet(const SheetRequest& request);
