// The printing module, which the window loads the first time it is asked to print: the system's
// print dialog (Qt's, with printing to a PDF file), then the year's or the deadlines' sheet on the
// printer chosen.
#include "PrintModule.h"
#include "YearPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

int ostaril_print_year(QWidget* parent, int year, int judicial, char* failure, unsigned long failureSize)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));  // as Colombia uses it; the dialog may change it
    printer.setDocName(QStringLiteral("Calendario %1").arg(year));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Imprimir el año %1").arg(year));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    PrintYearOn(printer, year, judicial != 0);
    if (printer.printerState() == QPrinter::Error) {
        std::snprintf(failure, failureSize, "la impresora no aceptó el calendario de %d", year);
        return 1;
    }
    return 0;
}

int ostaril_print_deadlines(QWidget* parent, const DeadlineSheetContent* content, const char* pdfFile, char* failure,
                            unsigned long failureSize)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(QString::fromStdString(content->title));
    if (pdfFile != nullptr) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(pdfFile));
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QString::fromUtf8("Imprimir los vencimientos"));
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }
    PrintDeadlinesOn(printer, *content);
    if (printer.printerState() == QPrinter::Error) {
        std::snprintf(failure, failureSize, "la impresora no aceptó la lista de vencimientos");
        return 1;
    }
    return 0;
}
