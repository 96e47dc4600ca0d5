// The sheets on a printer, in points on its whole page.
#include "YearPrinting.h"

#include "DeadlineSheet.h"
#include "YearSheet.h"

#include <QPainter>
#include <QPrinter>

// The sheet is drawn in points from the paper's corner, on the printer's whole page: its
// coordinates in points (the printer still prints vectors and text at its own resolution).
void PrintYearOn(QPrinter& printer, int year, bool judicial)
{
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setResolution(72);
    QPainter painter(&printer);
    DrawYearSheet(painter, printer.pageLayout().fullRect(QPageLayout::Point).size(), year, judicial);
}

void PrintDeadlinesOn(QPrinter& printer, const DeadlineSheetContent& content)
{
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setResolution(72);
    QPainter painter(&printer);
    DrawDeadlineSheet(printer, painter, printer.pageLayout().fullRect(QPageLayout::Point).size(), content);
}
