// Build tool: writes the program icon into a hicolor icon theme folder at the desktop's sizes.
#include "MainIcon.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QDir().mkpath(folder);
        if (!MainIconImage(size).save(folder + QStringLiteral("/ostaril.png"), "PNG"))
            return 1;
    }
    QDir().mkpath(root + QStringLiteral("/scalable/apps"));
    QFile svg(root + QStringLiteral("/scalable/apps/ostaril.svg"));
    if (!svg.open(QIODevice::WriteOnly))
        return 1;
    svg.write(MainIconSvg().toUtf8());
    return 0;
}
