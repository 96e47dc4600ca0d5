// The yardsticks: a bare Qt window of the main window's size, quit after its first paint; built
// again with one line of text, which makes Qt load its fonts, and with one button, which stays
// open for idle measurements.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(430, 323);
#ifdef BARE_WINDOW_WITH_TEXT
    new QLabel(QStringLiteral("Marzo de 1998"), &window);
#endif
#ifdef BARE_WINDOW_WITH_BUTTON
    new QPushButton(QStringLiteral("&Hoy"), &window);
    if (qEnvironmentVariableIsSet("BARE_WINDOW_STAYS"))  // for idle measurements: no quitting
        return (window.show(), app.exec());
#endif
    QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
