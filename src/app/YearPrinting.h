// The sheets on a printer: what "Imprimir" does once the printer is chosen.
#pragma once

#include "DeadlineSheetContent.h"

class QPrinter;

// Draws the year's sheet on a printer set up for it (paper, file), on its whole page in points;
// with `judicial`, the courts' closed days marked.
void PrintYearOn(QPrinter& printer, int year, bool judicial = false);

// Draws the deadlines' sheet of `content` on a printer set up for it, on as many pages as it needs.
void PrintDeadlinesOn(QPrinter& printer, const DeadlineSheetContent& content);
