// The deadlines of a period on paper: portrait pages with the pending deadlines grouped by day.
#pragma once

#include "DeadlineSheetContent.h"
#include "SheetPage.h"

// Draws the content on pages of `pagePoints` (in points, the painter's units, its origin at the
// paper's top left corner): the head on every page (title, period, the day printed, the page's
// number), each day's heading and its deadlines: subject, case number, office, responsible and the
// working days left; a past one marked by a black bar and its days in bold, so that it shows in
// black and white. A day that goes on to the next page is headed again there. Starts each page
// after the first on `pages`; gives how many pages it drew.
int DrawDeadlineSheet(QPagedPaintDevice& pages, QPainter& painter, QSizeF pagePoints, const DeadlineSheetContent& content);

// The sheet as a PDF file. Needs a QGuiApplication (the fonts come from it).
QByteArray DeadlineSheetPdf(const DeadlineSheetContent& content, Paper paper);
