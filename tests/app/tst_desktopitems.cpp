// Tests of the window's desktop items: the holidays in the desktop's calendar and the reminders,
// on and off from the context menu as festivos turns them; failures shown over the window; Qt's
// own dialogs in Spanish while the error box keeps its "OK".
#include "DesktopCalendar.h"
#include "Reminders.h"
#include "WindowFixture.h"

#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

// The context menu opened (from the keyboard) and closed again, as a user looking at it.
void OpenAndCloseMenu(MainWindow& window)
{
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, window.rect().center(), window.mapToGlobal(window.rect().center()));
    QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

class TestDesktopItems : public QObject {
    Q_OBJECT
private slots:
    void init();
    void itemsFollowTheStateBothWays();
    void aFailureIsShownOverTheWindowAndLeavesNothing();
    void toolkitDialogsSpeakSpanishAndTheErrorBoxSaysOk();

private:
    std::unique_ptr<QTemporaryDir> home_;
    QString path(const char* below) const { return home_->filePath(QString::fromUtf8(below)); }
};

void TestDesktopItems::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home_->path().toUtf8());
    qputenv("XDG_DATA_HOME", path(".local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", path(".config").toUtf8());
    qputenv("XDG_STATE_HOME", path(".local/state").toUtf8());
}

void TestDesktopItems::itemsFollowTheStateBothWays()
{
    WindowFixture f(QDate(2026, 12, 15));
    QAction *calendar = f.form->desktopCalendarAction(), *reminders = f.form->remindersAction();
    QVERIFY(f.form->actions().contains(calendar) && f.form->actions().contains(reminders));
    QCOMPARE(calendar->text(), QString::fromUtf8("Festivos en el calendario del escritorio"));
    QCOMPARE(reminders->text(), QString::fromUtf8("Avisarme antes de cada festivo"));
    OpenAndCloseMenu(*f.form);
    QVERIFY(calendar->isCheckable() && !calendar->isChecked() && !reminders->isChecked());

    calendar->trigger();
    reminders->trigger();
    QVERIFY(calendar->isChecked() && reminders->isChecked());
    QVERIFY(IsDesktopCalendarSubscribed() && RemindersEnabled());
    QFile file(path(".local/share/ostaril/festivos.ics"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("DTSTART;VALUE=DATE:20310101"));  // 2025 to 2031
    QVERIFY(QFile::exists(path(".local/share/kf5/libkholidays/plan2/holiday_co_es")));  // KDE Plasma's clock

    // festivos changes both while the window is open: the menu shows it the next time it opens.
    QVERIFY(UnsubscribeDesktopCalendar().ok && SetRemindersEnabled(false).ok);
    OpenAndCloseMenu(*f.form);
    QVERIFY(!calendar->isChecked() && !reminders->isChecked());
    QVERIFY(!QFile::exists(file.fileName()));
    QVERIFY(!QFile::exists(path(".local/share/kf5")));
}

void TestDesktopItems::aFailureIsShownOverTheWindowAndLeavesNothing()
{
    QFile blocker(path("a-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_CONFIG_HOME", path("a-file/config").toUtf8());  // no folder can be made below a file
    WindowFixture f(QDate(2026, 12, 15));
    QVERIFY(f.ShowActive());
    f.form->desktopCalendarAction()->trigger();
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = f.form->findChild<QMessageBox*>(QStringLiteral("desktopFailureBox"))) != nullptr);
    QVERIFY(box->text().startsWith(
        QString::fromUtf8("No se pudo poner los festivos en el calendario del escritorio: no se pudo crear la carpeta")));
    QVERIFY(!f.form->desktopCalendarAction()->isChecked());
    QVERIFY(!QFile::exists(path(".local/share/ostaril/festivos.ics")));
    QVERIFY(!QFile::exists(path(".local/share/kf5")));
    box->accept();
    QVERIFY(f.errors.isEmpty());
}

void TestDesktopItems::toolkitDialogsSpeakSpanishAndTheErrorBoxSaysOk()
{
    Application::installToolkitTranslations();
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    QString button;
    QTimer::singleShot(0, [&button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            button = box->button(QMessageBox::Ok)->text();
            box->accept();
        }
    });
    Application::showError(nullptr, QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(button, QStringLiteral("OK"));
}

QTEST_MAIN(TestDesktopItems)
#include "tst_desktopitems.moc"
