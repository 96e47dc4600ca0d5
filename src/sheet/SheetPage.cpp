// The sheets' paper, font and PDF writer.
#include "SheetPage.h"

#include "InterfaceFont.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

QSizeF PaperPoints(Paper paper)
{
    return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Point);
}

QFont SheetFont(qreal points, bool bold)
{
    QFont font = InterfaceFont(bold);
    font.setPointSizeF(points);
    return font;
}

QByteArray SheetPdf(Paper paper, const QString& title, const DrawSheet& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);  // one unit a point
        writer.setPageLayout(QPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                         QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ostaril"));
        QPainter painter(&writer);
        draw(writer, painter, PaperPoints(paper));
    }
    return buffer.data();
}
