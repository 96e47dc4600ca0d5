// The About box: layout, texts and the ways it is hidden.
#include "AboutBox.h"

#include "CellCanvas.h"
#include "MainIcon.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light), shadow = palette().color(QPalette::Dark);
    const QRect outer = rect().adjusted(0, 0, -1, -1), inner = outer.adjusted(1, 1, -1, -1);
    const auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(outer, shadow, light);  // lowered
    bevel(inner, light, shadow);  // raised
}

namespace {

// A label in the panel that takes the width of its text; labels take no focus.
QLabel* makeLabel(QWidget* panel, const char* objectName, int left, int top, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), panel);
    label->setObjectName(QLatin1String(objectName));
    label->setFocusPolicy(Qt::NoFocus);
    label->move(left, top);
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), 13);
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Acerca de Ostaril"));
    setFont(designFont(11));
    setFixedSize(278, 163);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);  // only the main window ends the program

    // The designed box: object name, place in the panel and text.
    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("aboutPanel"));
    panel->setGeometry(8, 8, 260, 105);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("programIcon"));
    icon->setGeometry(6, 8, 32, 32);
    const qreal ratio = devicePixelRatioF();  // drawn for the screen's pixels, never scaled up
    QPixmap picture = QPixmap::fromImage(MainIconImage(qRound(32 * ratio)));
    picture.setDevicePixelRatio(ratio);
    icon->setPixmap(picture);
    icon->setScaledContents(true);
    makeLabel(panel, "productName", 56, 8, "Ostaril Festivos Colombianos");
    makeLabel(panel, "versionText", 56, 24, "Version 1.00 - Marzo 1998");
    makeLabel(panel, "copyright", 6, 48, "© Los autores de Ostaril");
    QLabel* comments = makeLabel(panel, "comments", 6, 68, "Festivos de Colombia, sin conexión a la red.");
    comments->setWordWrap(true);
    comments->resize(250, comments->heightForWidth(250));
    makeLabel(panel, "madeFor", 6, 88, "Hecho en Colombia, para planear los festivos.");

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(100, 130, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
}

// Esc does nothing: the box has no cancel button.
void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box and Alt+F4 hide the box; it stays for the next showing.
void AboutBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
