// The interface's font: the sans family the window and the printed sheet draw their text in.
#pragma once

#include <QFont>

// The font without a size: Liberation Sans where it is installed, else the metric-compatible
// Arial, else DejaVu Sans, else the system's sans.
inline QFont InterfaceFont(bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}
