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
    AboutBox& box = *f.about;
    QVERIFY(box.isHidden());
    QCOMPARE(box.objectName(), QString("AboutBox"));
    QCOMPARE(box.windowTitle(), QString("Acerca de Ostaril"));
    QCOMPARE(box.size(), QSize(278, 163));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(Label(box, "ProductName")->text(), QString("Ostaril Festivos Colombianos"));
    QCOMPARE(Label(box, "Version")->text(), QString("Version 1.00 - Marzo 1998"));
    QCOMPARE(Button(box, "OKButton")->text(), QString("OK"));
    QVERIFY(Button(box, "OKButton")->isDefault());
    QCOMPARE(Control<QFrame>(box, "Panel1")->geometry(), QRect(8, 8, 260, 105));
    QCOMPARE(Label(box, "ProgramIcon")->geometry(), QRect(6, 8, 32, 32));
    QCOMPARE(Button(box, "OKButton")->geometry(), QRect(100, 130, 75, 25));
    QVERIFY(!Label(box, "ProgramIcon")->pixmap().isNull());
    // Every text fits the panel, one under the other.
    QVERIFY(Label(box, "Comments")->geometry().bottom() < Label(box, "Label1")->y());
    for (QLabel* label : {Label(box, "ProductName"), Label(box, "Version"), Label(box, "Copyright"), Label(box, "Comments"), Label(box, "Label1")})
        QVERIFY2(label->geometry().right() < 260 - 2, qPrintable(label->text()));
}

void TestAboutBox::showHideShowAgain()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    AboutBox& box = *f.about;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Button(form, "BitBtn6")->click();
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), CentredOver(form, box));
    Button(box, "OKButton")->click();
    QVERIFY(box.isHidden());
    form.move(form.x() + 40, form.y() - 30);
    Button(form, "BitBtn6")->click();  // the same box again, centred over the window where it is now
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), CentredOver(form, box));
    box.move(0, 0);
    Button(form, "BitBtn6")->click();  // pressed while open: still one box, centred again
    QCOMPARE(box.pos(), CentredOver(form, box));
    QCOMPARE(QApplication::topLevelWidgets().count(&box), 1);
    box.close();  // the close box hides it
    QVERIFY(box.isHidden());
    QVERIFY(form.isVisible());
}

void TestAboutBox::keys()
{
    WindowFixture f(QDate(2026, 12, 15));
    AboutBox& box = *f.about;
    f.form->show();
    Button(*f.form, "BitBtn6")->click();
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
    Button(form, "BitBtn6")->click();
    Button(form, "BitBtn4")->click();
    QCOMPARE(f.Main(), QDate(2027, 1, 15));
    QVERIFY(f.about->isVisible());
    // Closing the main window ends the program with the box open.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &form, &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });  // a safety net only
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(lastClosed.count(), 1);
}

// The icon is drawn at the size the screen shows it (64 pixels at 2x), never scaled up.
void TestAboutBox::iconDrawnForTheScreensPixels()
{
    WindowFixture f(QDate(2026, 12, 15));
    const qreal ratio = f.about->devicePixelRatioF();
    const QPixmap picture = Label(*f.about, "ProgramIcon")->pixmap();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
    QImage drawn = MainIconImage(qRound(32 * ratio));
    drawn.setDevicePixelRatio(ratio);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32), drawn);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
