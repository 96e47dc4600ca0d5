// The printed sheets for festivos, loaded by it only for "festivos calendario" and the deadlines'
// PDF: Qt without a screen.
#include "SheetModule.h"
#include "DeadlineSheet.h"
#include "YearSheet.h"

#include "Dates.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's own notes (a runtime folder not set, fonts looked for) are not festivos' output.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qInstallMessageHandler(Quiet);
    static char name[] = "festivos", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int argc = 3;
    static QGuiApplication* application = new QGuiApplication(argc, argv);  // for the process's life
    (void)application;
}

}  // namespace

int festivos_year_sheet(int year, int a4, int judicial, void (*write)(const char* data, unsigned long size, void* context),
                        void* context, char* failure, unsigned long failureSize)
{
    QByteArray pdf;
    if (year >= FirstYear && year <= LastYear) {
        EnsureGuiApplication();
        pdf = YearSheetPdf(year, a4 ? Paper::A4 : Paper::Letter, judicial != 0);
    }
    if (pdf.isEmpty()) {
        std::snprintf(failure, failureSize, "no se pudo dibujar el calendario de %d", year);
        return 1;
    }
    write(pdf.constData(), static_cast<unsigned long>(pdf.size()), context);
    return 0;
}

int festivos_deadline_sheet(const DeadlineSheetContent* content, int a4,
                            void (*write)(const char* data, unsigned long size, void* context), void* context,
                            char* failure, unsigned long failureSize)
{
    EnsureGuiApplication();
    const QByteArray pdf = DeadlineSheetPdf(*content, a4 ? Paper::A4 : Paper::Letter);
    if (pdf.isEmpty()) {
        std::snprintf(failure, failureSize, "no se pudo dibujar la lista de vencimientos");
        return 1;
    }
    write(pdf.constData(), static_cast<unsigned long>(pdf.size()), context);
    return 0;
}
