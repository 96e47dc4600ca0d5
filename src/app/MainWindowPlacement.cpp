// The main window's place on the screen: its outer size and frame as the window manager gives
// them, its first place, the three-month view's growth, staying on top, and the About box over it.
#include "MainWindow.h"

#include "AboutBox.h"
#include "Application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// The frame the window manager put around a window: empty until it is first shown and framed.
QMargins frameMarginsOf(const QWidget* window)
{
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A window's frame as the window system tells it at this moment, for a window that has just come
// on screen: its widget may still hold a report from while the frame was being made (negative
// sides, from a frame not yet sized). Empty while it is not framed.
QMargins frameMarginsNow(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const bool whole = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return whole ? frame : QMargins();
}

}  // namespace

bool MainWindow::windowPlacesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void MainWindow::setOuterHeight(int height)
{
    const int frame = frameGeometry().height() - QWidget::height();
    setClientSize({width(), height - frame});
}

// A fixed size, which is also the base of the size steps that a scaled screen asks the window
// manager for (2 pixels at 1.5): without it, a window manager that keeps to those steps would
// give an odd width one pixel less.
void MainWindow::setClientSize(QSize size)
{
    setFixedSize(size);
    setBaseSize(size);
}

// Centred on the screen at the three-month size, on today's month, then in the one-month view.
void MainWindow::prepareFirstShowing()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.width() / 2 - outerWidth() / 2, screen.height() / 2 - outerHeight() / 2);
    showDate(todayForMainCalendar());
    Application::setTitle(QStringLiteral("Ostaril"));
    setWindowIconText(Application::title());  // what task bars and window lists show
    showOneMonth();
}

// Before its first showing the window's frame is unknown, so start-up centred it by its client
// size. Once the window manager has framed it, the start-up place is worked out again with the
// outer size, and the month title is centred on the outer width as every refresh does.
void MainWindow::placeOnceFramed()
{
    const QMargins frame = frameMarginsOf(this);
    if (framed_ || frame.isNull())
        return;
    framed_ = true;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = QSize(DesignedWidth, DesignedHeight).grownBy(frame);
    const int top = screen.height() / 2 - outer.height() / 2 + (isThreeMonthView() ? 0 : ViewShift);
    move(screen.width() / 2 - outer.width() / 2, top);
    monthTitle_->move((outerWidth() - monthTitle_->width()) / 2, monthTitle_->y());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeOnceFramed();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOnceFramed();
}

// A window that cannot move itself grows downward from where it stands and may end below the
// screen's edge. Shown anew at its new size, it is placed by the window system, which puts a
// new window where it fits on the screen.
void MainWindow::letWindowSystemPlace()
{
    const QScreen* shownOn = screen();
    if (!isVisible() || !shownOn || shownOn->availableGeometry().height() < outerHeight())
        return;  // the screen's size is not known, or no place would fit
    hide();
    show();
    activateWindow();
}

// The window system is told the new stacking without the window being hidden and shown again,
// so the window stays where it is, active, with its focused control.
void MainWindow::toggleStayOnTop()
{
    const bool onTop = !staysOnTop_;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
    staysOnTop_ = onTop;
    stayOnTopButton_->setText(QString::fromUtf8(onTop ? "Segundo &plano" : "Siempre &visible"));
}

// The box's outer size is its size and its frame: the one the window system reports for it, or,
// before the box was ever framed, this window's (both framed alike by the window manager).
void MainWindow::centreAboutBox()
{
    const QMargins boxFrame = frameMarginsNow(aboutBox_), frame = boxFrame.isNull() ? frameMarginsOf(this) : boxFrame;
    const QSize box = aboutBox_->size().grownBy(frame);
    const QPoint outerTopLeft((outerWidth() - box.width()) / 2 + outerLeft(), (outerHeight() - box.height()) / 2 + outerTop());
    aboutBox_->setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), aboutBox_->size()));
}
