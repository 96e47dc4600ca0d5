// The yardsticks for start-up: a bare Qt window of the main window's size, quit after its first
// paint; built a second time with one line of text, which makes Qt load its fonts.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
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
    QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
