// Tests of the About box: its texts, placement over the main window, and the ways it is hidden.
#include "MainIcon.h"
#include "WindowFixture.h"

#include <QSignalSpy>
#include <QTimer>

namespace {
QPoint CentredOver(const MainWindow& form, const AboutBox& box)
{
    return {(form.frameGeometry().width() - box.frameGeometry().width()) / 2 + form.x(),
            (form.frameGeometry().height() - box.frameGeometry().height()) / 2 + form.y()};
}
}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void hiddenAtStartWithItsTexts();
    void showHideShowAgain();
    void keys();
    void mainWindowWorksWhileOpen();
    void iconDrawnForTheScreensPixels();
};

void TestAboutBox::hiddenAtStartWithItsTexts()
{
    WindowFixture f(QDate(2026, 12, 15));
    AboutBox& box = f.About();
    QVERIFY(box.isHidden());
    QCOMPARE(box.parentWidget(), f.form.get());  // the window's own, made once
    QCOMPARE(f.form->aboutBox(), &box);
    QCOMPARE(box.objectName(), QString("aboutBox"));
    QCOMPARE(box.windowTitle(), QString("Acerca de Ostaril"));
    QCOMPARE(box.size(), QSize(278, 163));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(Label(box, "productName")->text(), QString("Ostaril Festivos Colombianos"));
    QCOMPARE(Label(box, "versionText")->text(), QString("Version 1.00 - Marzo 1998"));
    QCOMPARE(Button(box, "okButton")->text(), QString("OK"));
    QVERIFY(Button(box, "okButton")->isDefault());
    QCOMPARE(Control<QFrame>(box, "aboutPanel")->geometry(), QRect(8, 8, 260, 105));
    QCOMPARE(Label(box, "programIcon")->geometry(), QRect(6, 8, 32, 32));
    QCOMPARE(Button(box, "okButton")->geometry(), QRect(100, 130, 75, 25));
    QVERIFY(!Label(box, "programIcon")->pixmap().isNull());
    // Every text fits the panel, one under the other.
    QVERIFY(Label(box, "comments")->geometry().bottom() < Label(box, "madeFor")->y());
    for (QLabel* label : {Label(box, "productName"), Label(box, "versionText"), Label(box, "copyright"), Label(box, "comments"), Label(box, "madeFor")})
        QVERIFY2(label->geometry().right() < 260 - 2, qPrintable(label->text()));
}

void TestAboutBox::showHideShowAgain()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    AboutBox& box = f.About();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Button(form, "aboutButton")->click();
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), CentredOver(form, box));
    Button(box, "okButton")->click();
    QVERIFY(box.isHidden());
    form.move(form.x() + 40, form.y() - 30);
    Button(form, "aboutButton")->click();  // the same box again, centred over the window where it is now
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), CentredOver(form, box));
    box.move(0, 0);
    Button(form, "aboutButton")->click();  // pressed while open: still one box, centred again
    QCOMPARE(box.pos(), CentredOver(form, box));
    QCOMPARE(QApplication::topLevelWidgets().count(&box), 1);
    box.close();  // the close box hides it
    QVERIFY(box.isHidden());
    QVERIFY(form.isVisible());
}

void TestAboutBox::keys()
{
    WindowFixture f(QDate(2026, 12, 15));
    AboutBox& box = f.About();
    f.form->show();
    Button(*f.form, "aboutButton")->click();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(box.isHidden());
}

void TestAboutBox::mainWindowWorksWhileOpen()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    form.show();
    Button(form, "aboutButton")->click();
    Button(form, "nextMonthButton")->click();
    QCOMPARE(f.Main(), QDate(2027, 1, 15));
    QVERIFY(f.About().isVisible());
    // Closing the main window ends the program with the box open.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &form, &QWidget::close);
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(2); });  // a safety net only
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(lastClosed.count(), 1);
}

// The icon is drawn at the size the screen shows it (64 pixels at 2x), never scaled up.
void TestAboutBox::iconDrawnForTheScreensPixels()
{
    WindowFixture f(QDate(2026, 12, 15));
    const qreal ratio = f.About().devicePixelRatioF();
    const QPixmap picture = Label(f.About(), "programIcon")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
    QImage drawn = MainIconImage(qRound(32 * ratio));
    drawn.setDevicePixelRatio(ratio);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32), drawn);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
