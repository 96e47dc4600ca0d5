// The year sheet for festivos, loaded by it only for "festivos calendario": Qt without a screen.
#include "YearSheet.h"

#include "Dates.h"

#include <QGuiApplication>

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

// Hands the PDF of a year's sheet to `write` in one piece; returns 0, or 1 when none could be made.
extern "C" __attribute__((visibility("default"))) int festivos_year_sheet(
    int year, int a4, void (*write)(const char* data, unsigned long size, void* context), void* context)
{
    if (year < FirstYear || year > LastYear)
        return 1;
    EnsureGuiApplication();
    const QByteArray pdf = YearSheetPdf(year, a4 ? Paper::A4 : Paper::Letter);
    if (pdf.isEmpty())
        return 1;
    write(pdf.constData(), static_cast<unsigned long>(pdf.size()), context);
    return 0;
}
