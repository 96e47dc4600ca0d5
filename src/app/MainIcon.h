// The program icon MAINICON: a desk calendar page in the 16 standard colours, drawn at any size.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRect>

#include <vector>

// One rectangle of the drawing, in paint order; a colour with alpha 0 clears what lies beneath.
struct IconRect {
    QRect rect;
    QColor color;
};

// The drawing laid out for a square of `size` pixels: every edge on a whole pixel, every part at
// least a pixel wide, the gaps of the day grid kept. At 32 pixels it is the designed 32×32 picture.
std::vector<IconRect> IconLayout(int size);

// The icon drawn at a size, transparent around the page.
QImage MainIconImage(int size = 32);

// The 32-pixel layout as a scalable SVG document.
QString MainIconSvg();

// MAINICON as the application's and the windows' icon, drawn at the sizes a window's frame, task
// bar and window switcher show (WindowIconSizes); larger pictures of it come from the installed
// theme icon, which the desktop finds by the program's menu entry.
QIcon MainIcon();

// The sizes the icon is drawn and installed at, and those of them a window carries.
inline constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int WindowIconSizes[] = {16, 22, 24, 32, 48, 64};
