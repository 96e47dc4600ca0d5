// The yardstick for start-up: a bare Qt window of the main window's size, quit after its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(430, 323);
    QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
