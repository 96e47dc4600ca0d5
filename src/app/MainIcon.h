// The program icon MAINICON: a 32×32 picture in 16 colours with a transparency mask.
#pragma once

#include <QIcon>
#include <QImage>

// The icon as drawn: 32×32, one of 16 colours per pixel, transparent where the mask is.
QImage MainIconImage();

// The icon at a larger size, each pixel a square block (for desktop icon sizes).
QImage MainIconImage(int size);

// The same drawing as a scalable SVG document: one square per pixel.
QString MainIconSvg();

// MAINICON: the application's and the windows' icon.
QIcon MainIcon();
