// What every printed sheet shares: its paper, its font, and its PDF file of vector pages.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <functional>

enum class Paper { Letter, A4 };

// The paper's size in points (1/72 inch): Carta (Letter) 612×792, A4 595×842.
QSizeF PaperPoints(Paper paper);

// The interface's font at a size in points.
QFont SheetFont(qreal points, bool bold = false);

// A sheet drawn by `draw` on a PDF writer whose units are points, its origin at the paper's top
// left corner, on portrait pages of the paper's size: vector drawing, text in embedded fonts.
// `draw` starts each page after the first on the writer. Needs a QGuiApplication (the fonts come
// from it).
using DrawSheet = std::function<void(QPagedPaintDevice& pages, QPainter& painter, QSizeF pagePoints)>;
QByteArray SheetPdf(Paper paper, const QString& title, const DrawSheet& draw);
