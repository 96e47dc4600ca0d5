// Benchmark hook: ends the program right after its window's first paint, for start-up timing.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Quits the application once the window has painted its first frame.
inline void QuitAfterFirstPaint(QWidget& window)
{
    struct Filter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);  // after the paint is flushed
            return false;
        }
    };
    window.installEventFilter(new Filter(&window));
}
