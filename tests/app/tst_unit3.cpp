// Tests of the About box: its texts, placement over the main window, and the ways it is hidden.
#include "FormFixture.h"

#include <QSignalSpy>
#include <QTimer>

namespace {
QPoint CentredOver(const TForm1& form, const TAboutBox& box)
{
    return {(form.Width() - box.frameGeometry().width()) / 2 + form.Left(),
            (form.Height() - box.frameGeometry().height()) / 2 + form.Top()};
}
}  // namespace

class TestUnit3 : public QObject {
    Q_OBJECT
private slots:
    void hiddenAtStartWithItsTexts();
    void showHideShowAgain();
    void keys();
    void mainWindowWorksWhileOpen();
};

void TestUnit3::hiddenAtStartWithItsTexts()
{
    FormFixture f(QDate(2026, 12, 15));
    TAboutBox& box = *f.about;
    QVERIFY(box.isHidden());
    QCOMPARE(AboutBox, &box);
    QCOMPARE(box.windowTitle(), QString("Acerca de Ostaril"));
    QCOMPARE(box.size(), QSize(278, 163));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.ProductName->text(), QString("Ostaril Festivos Colombianos"));
    QCOMPARE(box.Version->text(), QString("Version 1.00 - Marzo 1998"));
    QCOMPARE(box.OKButton->text(), QString("OK"));
    QVERIFY(box.OKButton->isDefault());
    QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 260, 105));
    QCOMPARE(box.ProgramIcon->geometry(), QRect(6, 8, 32, 32));
    QCOMPARE(box.OKButton->geometry(), QRect(100, 130, 75, 25));
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    // Every text fits the panel, one under the other.
    QVERIFY(box.Comments->geometry().bottom() < box.Label1->y());
    for (QLabel* label : {box.ProductName, box.Version, box.Copyright, box.Comments, box.Label1})
        QVERIFY2(label->geometry().right() < 260 - 2, qPrintable(label->text()));
}

void TestUnit3::showHideShowAgain()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    TAboutBox& box = *f.about;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.BitBtn6->click();
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), CentredOver(form, box));
    box.OKButton->click();
    QVERIFY(box.isHidden());
    form.move(form.x() + 40, form.y() - 30);
    form.BitBtn6->click();  // the same box again, centred over the window where it is now
    QVERIFY(box.isVisible());
    QCOMPARE(AboutBox, &box);
    QCOMPARE(box.pos(), CentredOver(form, box));
    box.move(0, 0);
    form.BitBtn6->click();  // pressed while open: still one box, centred again
    QCOMPARE(box.pos(), CentredOver(form, box));
    QCOMPARE(QApplication::topLevelWidgets().count(&box), 1);
    box.close();  // the close box hides it
    QVERIFY(box.isHidden());
    QVERIFY(form.isVisible());
}

void TestUnit3::keys()
{
    FormFixture f(QDate(2026, 12, 15));
    TAboutBox& box = *f.about;
    f.form->show();
    f.form->BitBtn6->click();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(box.isHidden());
}

void TestUnit3::mainWindowWorksWhileOpen()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.show();
    form.BitBtn6->click();
    form.BitBtn4->click();
    QCOMPARE(f.Main(), QDate(2027, 1, 15));
    QVERIFY(f.about->isVisible());
    // Closing the main window ends the program with the box open.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &form, &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });  // a safety net only
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(lastClosed.count(), 1);
}

QTEST_MAIN(TestUnit3)
#include "tst_unit3.moc"
