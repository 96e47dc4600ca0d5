// The About box: layout, texts and the ways it is hidden.
#include "Unit3.h"

#include "Graphics.h"
#include "MainIcon.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

TAboutBox* AboutBox = nullptr;

TPanel::TPanel(QWidget* parent) : QFrame(parent) {}

void TPanel::paintEvent(QPaintEvent*)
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
QLabel* MakeLabel(QWidget* parent, int left, int top, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), 13);
    return label;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    AboutBox = this;
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("Acerca de Ostaril"));
    setFont(DesignFont(11));
    setFixedSize(278, 163);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);  // only the main window ends the program

    Panel1 = new TPanel(this);
    Panel1->setGeometry(8, 8, 260, 105);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(6, 8, 32, 32);
    ProgramIcon->setPixmap(QPixmap::fromImage(MainIconImage()));
    ProgramIcon->setScaledContents(true);
    ProductName = MakeLabel(Panel1, 56, 8, "Ostaril Festivos Colombianos");
    Version = MakeLabel(Panel1, 56, 24, "Version 1.00 - Marzo 1998");
    Copyright = MakeLabel(Panel1, 6, 48, "© Los autores de Ostaril");
    Comments = new QLabel(QString::fromUtf8("Festivos de Colombia, sin conexión a la red."), Panel1);
    Comments->setWordWrap(true);
    Comments->setGeometry(6, 68, 250, Comments->heightForWidth(250));
    Label1 = MakeLabel(Panel1, 6, 88, "Hecho en Colombia, para planear los festivos.");

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(100, 130, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    for (QLabel* label : {ProductName, Version, Copyright, Comments, Label1})
        label->setFocusPolicy(Qt::NoFocus);
}

void TAboutBox::OKButtonClick() { hide(); }

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
