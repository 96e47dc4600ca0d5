// The year on paper: one portrait page with the twelve months of a year and their holidays.
#pragma once

#include "SheetPage.h"

// Draws the sheet of a year (1..9999) on a painter whose units are points, its origin at the
// paper's top left corner, on a page of that size in points. With `judicial`, the days the courts
// close of their own (the vacation, Holy Week) are hatched, and the subtitle says so.
void DrawYearSheet(QPainter& painter, QSizeF pagePoints, int year, bool judicial = false);

// The sheet as a PDF file of one page: vector drawing, text in embedded fonts. Needs a
// QGuiApplication (the fonts come from it).
QByteArray YearSheetPdf(int year, Paper paper, bool judicial = false);
