// Tests of the register of deadlines in the window: a deadline added through its dialog from the
// keyboard, computed as typed and marked on its day with its words; a change made by festivos
// shown without a restart; a form that states no deadline cannot be saved; no register, no marks.
#include "DeadlineCsv.h"
#include "DeadlineDialog.h"
#include "Deadlines.h"
#include "SharedTask.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The dialog and the list as the window's module makes them: widgets of the module's own classes,
// found by their names.
QDialog* Dialog(const QWidget& window) { return window.findChild<QDialog*>(QStringLiteral("deadlineDialog")); }
QDialog* List(const QWidget& window) { return window.findChild<QDialog*>(QStringLiteral("deadlineList")); }
QTreeWidget* Table(const QDialog* list) { return list->findChild<QTreeWidget*>(QStringLiteral("deadlineTable")); }

// The dialog as the menu item opens it, on screen and active; none where it did not open.
QDialog* OpenDialog(MainWindow& window)
{
    window.newDeadlineAction()->trigger();
    auto* dialog = Dialog(window);
    if (!dialog)
        return nullptr;
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    dialog->windowHandle()->requestActivate();
    const bool focused = QTest::qWaitFor([dialog] {
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
    });
    return focused ? dialog : nullptr;
}

// A user's typing into the focused widget, accented letters and line breaks too.
void Type(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\n'))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What festivos says of the same sum, after its first line (the date): the test's oracle; where it
// names its option for an office's closures, the window names its own field.
QStringList SumLines(const QStringList& arguments)
{
    QProcess festivos;
    festivos.start(QStringLiteral(FESTIVOS), QStringList{QStringLiteral("sumar")} + arguments);
    festivos.waitForFinished();
    QStringList lines = QString::fromUtf8(festivos.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.replaceInStrings(QStringLiteral(" con --cierres."),
                           QStringLiteral(" en «Cierres del despacho», en este mismo formulario."));
    return lines.mid(1);
}

// What festivos writes for `arguments`, or nothing where it fails.
std::optional<QByteArray> Festivos(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral(FESTIVOS), arguments);
    if (!run.waitForFinished() || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    return run.readAllStandardOutput();
}

// What poppler reads of a PDF file's pages, laid out; empty where it cannot.
QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    return pdftotext.waitForFinished() && pdftotext.exitCode() == 0 ? QString::fromUtf8(pdftotext.readAllStandardOutput())
                                                                     : QString();
}

// The whole register as festivos writes it in CSV.
std::optional<QByteArray> RegisterCsv()
{
    return Festivos({QStringLiteral("vencimientos"), QStringLiteral("--todos"), QStringLiteral("--formato"),
                     QStringLiteral("csv")});
}

}  // namespace

class TestDeadlines : public QObject {
    Q_OBJECT
private slots:
    void init();
    void addedFromTheKeyboardIsMarkedAndSaid();
    void deleteAsksNamingTheEntry();
    void formThatStatesNoDeadlineCannotBeSaved_data();
    void formThatStatesNoDeadlineCannotBeSaved();
    void aDeadlineAddedByFestivosShowsWithoutRestart();
    void exportedAsFestivosAndImportedAllOrNothing();
    void storeFailuresAreToldOnceAndChangeNothing_data();
    void storeFailuresAreToldOnceAndChangeNothing();
    void remindersHaveAnItemOfTheirOwn();
    void aChangedDeadlineIsShownOnBothDays();
    void theListIsSearchedAsTypedAndSortedByAnyColumn();
    void editedFromTheListTheDeadlineMovesAndSaysFromWhat();
    void closuresTypedInTheDialogCountAsTheSameClosuresFromAFile();
    void thePrintedPeriodIsFestivosPdf();
    void aSharedEntryInConflictIsSettledFromTheList();
    void sharingWithoutAPasswordAtHandSaysSoAndWritesNone();

private:
    std::unique_ptr<QTemporaryDir> home_;
};

void TestDeadlines::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home_->path().toUtf8());
    qputenv("XDG_DATA_HOME", home_->filePath(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_STATE_HOME", home_->filePath(QStringLiteral(".local/state")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_->filePath(QStringLiteral(".config")));
}

// From the menu opened on Friday 19 December 2025 with the courts' calendar: the subject typed, the
// term (10 working days) kept; before saving, the deadline and the explanation festivos gives; once
// saved, Monday 26 January 2026 marked with its words, and nothing else marked.
void TestDeadlines::addedFromTheKeyboardIsMarkedAndSaid()
{
    WindowFixture f(QDate(2025, 12, 19));
    QVERIFY(f.ShowActive());
    f.form->judicialCalendarAction()->setChecked(true);
    QDialog* dialog = OpenDialog(*f.form);
    QVERIFY(dialog && dialog->parent() == f.form.get());
    QCOMPARE(dialog->findChild<QDateEdit*>(QStringLiteral("notifiedEdit"))->date(), QDate(2025, 12, 19));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());  // no subject yet

    QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);  // "&Asunto"
    Type(QStringLiteral("Contestación de la demanda"));
    QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);  // "&Radicado"
    Type(QStringLiteral("2025-00123"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("caseNumberEdit"))->text(), QStringLiteral("2025-00123"));
    QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("amountEdit"))->value(), 10);
    QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("judicialBox"))->isChecked());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("resultLabel"))->text(),
             QStringLiteral("Vence el lunes 26 de enero de 2026"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("explanationLabel"))->text().split(QLatin1Char('\n')),
             SumLines({QStringLiteral("2025-12-19"), QStringLiteral("10"), QStringLiteral("--judicial")}));

    const QPointer<QDialog> open = dialog;
    QTest::keyClick(dialog, Qt::Key_G, Qt::AltModifier);  // "&Guardar"
    QTRY_VERIFY(!open);  // closed, and gone with it
    const Result<DeadlinesRead> stored = ReadDeadlines();
    QVERIFY(stored.value && stored.value->entries.size() == 1);
    QCOMPARE(stored.value->entries[0].due, (CivilDate{2026, 1, 26}));

    f.Show(QDate(2026, 1, 26));
    ColorCalendar* calendar = Calendar(*f.form, "mainCalendar");
    for (int day = 1; day <= 31; ++day)
        QCOMPARE(calendar->isDayMarked(day), day == 26);
    const GridCell monday26 = calendar->layout().cellOf(26);
    QVERIFY(calendar->dayToolTip(monday26).split(QLatin1Char('\n'))
                .contains(QStringLiteral("Vence: Contestación de la demanda — radicado 2025-00123")));
    QVERIFY(calendar->dayAccessibleName(monday26)
                .endsWith(QStringLiteral("; vence: Contestación de la demanda — radicado 2025-00123")));

    // The list, from the keyboard: the entry with its days left; "&Cumplido" and the mark goes.
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list && QTest::qWaitForWindowExposed(list));
    QCOMPARE(Table(list)->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = Table(list)->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("2026-01-26"));
    QCOMPARE(row->text(1), QStringLiteral("quedan 10 días hábiles"));  // the term's ten, under the courts' calendar
    QCOMPARE(row->text(2), QStringLiteral("Contestación de la demanda"));
    list->windowHandle()->requestActivate();
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == list);
    QTest::keyClick(list, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(Table(list)->topLevelItemCount(), 0);
    QTRY_VERIFY(!calendar->isDayMarked(26));
}

// "Borrar…" asks first, naming what goes as plain text (a subject that looks like a link stays
// words); kept when the user keeps it, gone when they delete it; the other entry stays.
void TestDeadlines::deleteAsksNamingTheEntry()
{
    const char* link = "<a href=\"https://example.invalid/\">Dos</a>";
    for (const auto& [subject, day] : {std::pair("Uno", CivilDate{2026, 12, 21}), std::pair(link, CivilDate{2026, 12, 28})}) {
        Deadline entry;
        entry.subject = subject;
        entry.term.from = day;
        QVERIFY(AddDeadline(WithDeadline(entry, std::nullopt)).value);
    }
    WindowFixture f(QDate(2026, 12, 16));
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list);
    Table(list)->setCurrentItem(Table(list)->topLevelItem(1));
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        list->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
        auto* question = list->findChild<QMessageBox*>(QStringLiteral("deleteQuestion"));
        QVERIFY(question);
        QCOMPARE(question->text(),
                 QStringLiteral("¿Borrar el vencimiento número 2: <a href=\"https://example.invalid/\">Dos</a> (2026-12-28)?"));
        QCOMPARE(question->textFormat(), Qt::PlainText);
        question->button(answer)->click();
        QTRY_VERIFY(!list->findChild<QMessageBox*>(QStringLiteral("deleteQuestion")));
    }
    QCOMPARE(Table(list)->topLevelItemCount(), 1);
    QCOMPARE(Table(list)->topLevelItem(0)->text(2), QStringLiteral("Uno"));
}

void TestDeadlines::formThatStatesNoDeadlineCannotBeSaved_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QDate>("notified");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("why");
    QTest::newRow("no subject") << QString() << QDate(2026, 3, 2) << 0 << QStringLiteral("el asunto está vacío");
    QTest::newRow("blank subject") << QStringLiteral("   ") << QDate(2026, 3, 2) << 0 << QStringLiteral("el asunto está vacío");
    QTest::newRow("past the last year") << QStringLiteral("Recurso") << QDate(9999, 6, 1) << 12
                                        << QStringLiteral("El término vence fuera de los años que Ostaril calcula");
}

// "Guardar" stays disabled and the form says why; nothing is stored.
void TestDeadlines::formThatStatesNoDeadlineCannotBeSaved()
{
    QFETCH(QString, subject);
    QFETCH(QDate, notified);
    QFETCH(int, months);
    QFETCH(QString, why);
    QWidget parent;
    DeadlineDialog dialog(&parent, notified, false, QStringLiteral("Ostaril"));
    dialog.findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->setText(subject);
    if (months > 0) {
        dialog.findChild<QComboBox*>(QStringLiteral("unitBox"))->setCurrentIndex(1);  // meses
        dialog.findChild<QSpinBox*>(QStringLiteral("amountEdit"))->setValue(months);
    }
    QVERIFY(!dialog.entry());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
    QCOMPARE(dialog.why(), why);
    QVERIFY(!HasDeadlineRegister());
}

// festivos adds a deadline in the shown month while the window runs: its day is marked, without a
// restart; marked done, the mark goes.
void TestDeadlines::aDeadlineAddedByFestivosShowsWithoutRestart()
{
    WindowFixture f(QDate(2026, 12, 10));
    QVERIFY(f.ShowActive());
    ColorCalendar* calendar = Calendar(*f.form, "mainCalendar");
    QVERIFY(!calendar->isDayMarked(22));
    const auto festivos = [](const QStringList& arguments) { return Festivos(arguments).has_value(); };
    QVERIFY(festivos({QStringLiteral("vencimientos"), QStringLiteral("agregar"), QStringLiteral("Alegatos"),
                      QStringLiteral("2026-12-22")}));
    QTRY_VERIFY(calendar->isDayMarked(22));
    QVERIFY(calendar->dayToolTip(calendar->layout().cellOf(22)).contains(QStringLiteral("Vence: Alegatos")));
    QVERIFY(festivos({QStringLiteral("vencimientos"), QStringLiteral("cumplido"), QStringLiteral("1")}));
    QTRY_VERIFY(!calendar->isDayMarked(22));

    // The register removed and another made in its place: the window reads the new one.
    QVERIFY(festivos({QStringLiteral("vencimientos"), QStringLiteral("reabrir"), QStringLiteral("1")}));
    QTRY_VERIFY(calendar->isDayMarked(22));
    QVERIFY(QFile::remove(QString::fromStdString(DeadlinesPath().value())));
    QTRY_VERIFY(!calendar->isDayMarked(22));
    QVERIFY(festivos({QStringLiteral("vencimientos"), QStringLiteral("agregar"), QStringLiteral("Traslado"),
                      QStringLiteral("2026-12-23")}));
    QTRY_VERIFY(calendar->isDayMarked(23));
    QVERIFY(!calendar->isDayMarked(22));
}

// The list's export is festivos' CSV of every entry, done ones too; an import with one bad line
// adds nothing and names the line; the export imported into an empty register gives it all back.
void TestDeadlines::exportedAsFestivosAndImportedAllOrNothing()
{
    const auto add = [](const char* subject, const char* day, const char* more) {
        return Festivos({QStringLiteral("vencimientos"), QStringLiteral("agregar"), QString::fromUtf8(subject),
                         QString::fromLatin1(day), QString::fromLatin1(more), QStringLiteral("--judicial")});
    };
    QVERIFY(add("Contestación, \"urgente\"", "2026-12-15", "10") && add("Alegatos", "2027-01-20", "3"));
    QVERIFY(Festivos({QStringLiteral("vencimientos"), QStringLiteral("cumplido"), QStringLiteral("2")}));
    const QDate today = QDate::currentDate();  // the days left, as festivos counts them today
    WindowFixture f(today);
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list);
    const auto exportTo = [list](const QString& path) { return QMetaObject::invokeMethod(list, "exportTo", Q_ARG(QString, path)); };
    const auto importFrom = [list](const QString& path) { return QMetaObject::invokeMethod(list, "importFrom", Q_ARG(QString, path)); };
    // Subscribed, the desktop's calendar of deadlines follows a change made in the list.
    QVERIFY(Festivos({QStringLiteral("suscribir")}));
    const QString calendarFile = home_->filePath(QStringLiteral(".local/share/ostaril/vencimientos.ics"));
    QFile::remove(calendarFile);
    list->findChild<QPushButton*>(QStringLiteral("doneButton"))->click();  // the soonest, the only one pending
    QFile calendar(calendarFile);
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    QVERIFY(!calendar.readAll().contains("SUMMARY:Vence: Contestaci"));
    QVERIFY(Festivos({QStringLiteral("vencimientos"), QStringLiteral("reabrir"), QStringLiteral("1")}));
    const QString registerFile = QString::fromStdString(DeadlinesPath().value());
    const QByteArray registerBefore = [&registerFile] {
        QFile file(registerFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(exportTo(registerFile));  // never written over the register itself
    auto* refused = list->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox"));
    QVERIFY(refused && refused->text().startsWith(QStringLiteral("No se exportó nada: ")));
    refused->accept();
    QTRY_VERIFY(!list->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox")));
    QFile registerNow(registerFile);
    QVERIFY(registerNow.open(QIODevice::ReadOnly));
    QCOMPARE(registerNow.readAll(), registerBefore);
    const QString exported = home_->filePath(QStringLiteral("copia.csv"));
    QVERIFY(exportTo(exported));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QByteArray> festivos = RegisterCsv();
    if (QDate::currentDate() != today)
        QSKIP("the day changed while the test ran");
    QCOMPARE(file.readAll(), festivos.value_or("festivos failed"));
    file.close();
    auto* exportTold = list->findChild<QMessageBox*>(QStringLiteral("deadlineInformationBox"));
    QVERIFY(exportTold && exportTold->text().startsWith(QStringLiteral("Se exportaron 2 vencimientos a ")));
    exportTold->accept();
    QTRY_VERIFY(!list->findChild<QMessageBox*>(QStringLiteral("deadlineInformationBox")));

    const QString bad = home_->filePath(QStringLiteral("mala.csv"));  // the third line's date is wrong
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("asunto,desde,vence\r\nBien,2026-12-01,2026-12-01\r\nMal,2026-13-01,2026-13-01\r\n");
    badFile.close();
    QVERIFY(importFrom(bad));
    auto* failure = list->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox"));
    QVERIFY(failure);
    QVERIFY2(failure->text().startsWith(QStringLiteral("No se importó nada: ") + bad + QStringLiteral(":3: ")),
             qPrintable(failure->text()));
    failure->accept();
    const std::optional<QByteArray> unchanged = RegisterCsv();
    QCOMPARE(unchanged, festivos);

    QVERIFY(QFile::remove(QString::fromStdString(DeadlinesPath().value())));
    QVERIFY(importFrom(exported));
    auto* told = list->findChild<QMessageBox*>(QStringLiteral("deadlineInformationBox"));
    QVERIFY(told);
    QCOMPARE(told->text(), QStringLiteral("Se importaron 2 vencimientos."));
    QCOMPARE(Table(list)->topLevelItemCount(), 1);  // the pending one; the done one kept done
    const std::optional<QByteArray> again = RegisterCsv();
    QVERIFY(again && festivos);
    const auto withoutNumbers = [](const QByteArray& csv) {  // numbers are the register's own
        QList<QByteArray> lines = csv.split('\n');
        for (QByteArray& line : lines)
            line = line.mid(line.indexOf(','));
        return lines;
    };
    QCOMPARE(withoutNumbers(*again), withoutNumbers(*festivos));
}

void TestDeadlines::storeFailuresAreToldOnceAndChangeNothing_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("another program's file") << false;
    QTest::newRow("the register damaged") << true;
}

// A register that cannot be read: one message box of the window says why (not one at each month
// step), a save fails in a box of the dialog, and the file is left byte for byte as it was.
void TestDeadlines::storeFailuresAreToldOnceAndChangeNothing()
{
    QFETCH(bool, damaged);
    const QString path = QString::fromStdString(DeadlinesPath().value());
    if (damaged) {  // a real register, its pages after the header overwritten
        QVERIFY(Festivos({QStringLiteral("vencimientos"), QStringLiteral("agregar"), QStringLiteral("Uno"),
                          QStringLiteral("2026-12-22")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(100));
        file.write(QByteArray(8192, '\xA5'));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");  // not a database, and no mark of Ostaril's
    }
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    WindowFixture f(QDate(2026, 12, 16));
    QVERIFY(f.ShowActive());
    for (int step = 0; step < 3; ++step)
        f.form->findChild<QPushButton*>(QStringLiteral("nextMonthButton"))->click();
    const QList<QMessageBox*> told = f.form->findChildren<QMessageBox*>(QStringLiteral("desktopFailureBox"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front()->text().startsWith(QStringLiteral("No se pudieron leer los vencimientos: ")) &&
                 told.front()->text().contains(QStringLiteral("no se toca")),
             qPrintable(told.front()->text()));
    told.front()->accept();

    f.form->newDeadlineAction()->trigger();
    QDialog* dialog = Dialog(*f.form);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->setText(QStringLiteral("Dos"));
    dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    auto* failure = dialog->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox"));
    QVERIFY(failure);
    QVERIFY2(failure->text().contains(QStringLiteral("no se toca")), qPrintable(failure->text()));
    QCOMPARE(contents(), before);
}

// "Avisarme de mis vencimientos": nothing to switch without a register; with one, on; off from the
// window is off for festivos' daily job too; the holidays' item leaves it as it is.
void TestDeadlines::remindersHaveAnItemOfTheirOwn()
{
    const auto said = [] {
        return Festivos({QStringLiteral("vencimientos"), QStringLiteral("avisos")}).value_or(QByteArray()).trimmed();
    };
    {
        WindowFixture none(QDate(2026, 12, 16));
        QAction* reminders = none.form->deadlineRemindersAction();
        QVERIFY(none.form->actions().contains(reminders) && reminders->isChecked() && !reminders->isEnabled());
    }
    Deadline entry;
    entry.subject = "Alegatos";
    entry.term.from = {2026, 12, 22};
    QVERIFY(AddDeadline(WithDeadline(entry, std::nullopt)).value);
    WindowFixture f(QDate(2026, 12, 16));
    QAction* reminders = f.form->deadlineRemindersAction();
    QCOMPARE(reminders->text(), QStringLiteral("Avisarme de mis vencimientos"));
    QVERIFY(reminders->isEnabled() && reminders->isChecked());
    reminders->trigger();
    QVERIFY(!reminders->isChecked());
    QCOMPARE(said(), QByteArray("Los avisos de vencimientos están desactivados."));
    f.form->remindersAction()->trigger();  // the holidays' reminders on: the deadlines' stay off
    QCOMPARE(said(), QByteArray("Los avisos de vencimientos están desactivados."));
    QVERIFY(Festivos({QStringLiteral("vencimientos"), QStringLiteral("avisos"), QStringLiteral("activar")}));
    f.form->refreshDeadlines();  // as a change made elsewhere is followed
    QVERIFY(reminders->isChecked());
}

// A deadline this version's rules give otherwise (stored as another version gave it, set here by
// hand): both days marked, each saying the other, and the list showing both.
void TestDeadlines::aChangedDeadlineIsShownOnBothDays()
{
    QVERIFY(Festivos({QStringLiteral("vencimientos"), QStringLiteral("agregar"), QStringLiteral("Contestación"),
                      QStringLiteral("2025-12-19"), QStringLiteral("10"), QStringLiteral("--judicial")}));
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QString::fromStdString(DeadlinesPath().value()),
                                             QStringLiteral("UPDATE vencimientos SET vence = '2026-01-23';"
                                                            "UPDATE ajustes SET valor = 'otras' WHERE clave = 'reglas';")});
    QVERIFY(sqlite.waitForFinished() && sqlite.exitCode() == 0);
    WindowFixture f(QDate(2026, 1, 14));
    ColorCalendar* calendar = Calendar(*f.form, "mainCalendar");
    QVERIFY(calendar->isDayMarked(23) && calendar->isDayMarked(26) && !calendar->isDayMarked(19));
    QCOMPARE(calendar->dayToolTip(calendar->layout().cellOf(26)).split(QLatin1Char('\n')).last(),
             QStringLiteral("Vence: Contestación (antes: viernes 23 de enero de 2026; revíselo)"));
    QCOMPARE(calendar->dayToolTip(calendar->layout().cellOf(23)).split(QLatin1Char('\n')).last(),
             QStringLiteral("Vence: Contestación (las reglas de esta versión dan el lunes 26 de enero de 2026; revíselo)"));
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list);
    QCOMPARE(Table(list)->topLevelItem(0)->text(0), QStringLiteral("2026-01-26 (antes: 2026-01-23; revíselo)"));
}

QTEST_MAIN(TestDeadlines)
// Typed into the list's search field, part of an office without accents keeps its entries, as
// festivos' --buscar keeps them; a column's head orders by it, and the chosen row is still the
// entry it shows.
void TestDeadlines::theListIsSearchedAsTypedAndSortedByAnyColumn()
{
    const std::tuple<const char*, const char*, CivilDate> entries[] = {
        {"Contestación", "Juzgado 3 Civil del Circuito", {2027, 1, 20}},
        {"Alegatos", "Tribunal Superior", {2027, 1, 12}},
        {"Recurso", "JUZGADO 3 CIVIL DEL CIRCUITO", {2027, 2, 3}},
    };
    for (const auto& [subject, office, day] : entries) {
        Deadline entry;
        entry.subject = subject;
        entry.office = office;
        entry.term.from = day;
        QVERIFY(AddDeadline(WithDeadline(entry, std::nullopt)).value);
    }
    WindowFixture f(QDate(2026, 12, 16));
    QVERIFY(f.ShowActive());
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list && QTest::qWaitForWindowExposed(list));
    QTreeWidget* table = Table(list);
    const auto column = [table](int n) {
        QStringList texts;
        for (int row = 0; row < table->topLevelItemCount(); ++row)
            texts << table->topLevelItem(row)->text(n);
        return texts;
    };
    QCOMPARE(column(2), (QStringList{QStringLiteral("Alegatos"), QStringLiteral("Contestación"), QStringLiteral("Recurso")}));

    auto* search = list->findChild<QLineEdit*>(QStringLiteral("searchField"));
    QVERIFY(search);
    list->activateWindow();
    search->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), search);
    Type(QStringLiteral("juzgado 3 civil"));
    QCOMPARE(column(2), (QStringList{QStringLiteral("Contestación"), QStringLiteral("Recurso")}));
    const QByteArray kept = Festivos({QStringLiteral("vencimientos"), QStringLiteral("--buscar"),
                                      QStringLiteral("juzgado 3 civil"), QStringLiteral("--formato"),
                                      QStringLiteral("csv")}).value_or(QByteArray());
    QCOMPARE(kept.count('\n'), 1 + table->topLevelItemCount());  // the header, then the same entries
    search->clear();
    QCOMPARE(table->topLevelItemCount(), 3);

    table->header()->setSortIndicator(2, Qt::DescendingOrder);  // as a click on «Asunto», twice
    QCOMPARE(column(2), (QStringList{QStringLiteral("Recurso"), QStringLiteral("Contestación"), QStringLiteral("Alegatos")}));
    table->header()->setSortIndicator(0, Qt::AscendingOrder);
    QCOMPARE(column(0).first(), QStringLiteral("2027-01-12"));
    table->header()->setSortIndicator(4, Qt::AscendingOrder);
    QCOMPARE(column(4).first(), QStringLiteral("Juzgado 3 Civil del Circuito"));
    table->setCurrentItem(table->topLevelItem(2));
    QCOMPARE(table->currentItem()->text(2), QStringLiteral("Alegatos"));
    list->findChild<QPushButton*>(QStringLiteral("doneButton"))->click();  // the entry the row shows
    const QByteArray pending = Festivos({QStringLiteral("vencimientos"), QStringLiteral("--formato"),
                                         QStringLiteral("csv")}).value_or(QByteArray());
    QVERIFY(!pending.contains("Alegatos"));
    QCOMPARE(column(2), (QStringList{QStringLiteral("Contestación"), QStringLiteral("Recurso")}));
}

// "Editar…" of the chosen row: the dialog filled with the entry; a case number corrected and the term
// made 5 days instead of 10, the deadline is festivos sumar's for the new term and says the date before;
// saved, the entry keeps its number and identifier. A fixed date's term is not the form's to change:
// its fields are off and only its texts change.
void TestDeadlines::editedFromTheListTheDeadlineMovesAndSaysFromWhat()
{
    Deadline entry;
    entry.subject = "Contestación";
    entry.term = {CivilDate{2026, 12, 1}, 10, TermUnit::Days, NoticeBy::Day, Saturdays::Rest, true, {}};
    QVERIFY(AddDeadline(WithDeadline(entry, ComputeDeadline(entry.term).answer)).value);
    Deadline hearing;
    hearing.subject = "Audiencia";
    hearing.term.from = {2027, 2, 3};
    QVERIFY(AddDeadline(WithDeadline(hearing, std::nullopt)).value);
    const std::vector<Deadline> before = ReadDeadlines().value->entries;
    WindowFixture f(QDate(2026, 11, 30));
    QVERIFY(f.ShowActive());
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list && QTest::qWaitForWindowExposed(list));
    QTreeWidget* table = Table(list);
    const auto edit = [&](int row) {
        table->setCurrentItem(table->topLevelItem(row));
        list->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
        auto* dialog = list->findChild<QDialog*>(QStringLiteral("deadlineDialog"));
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    };
    QDialog* dialog = edit(0);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->text(), QStringLiteral("Contestación"));
    QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("amountEdit"))->value(), 10);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("resultLabel"))->text(),
             QStringLiteral("Vence el miércoles 16 de diciembre de 2026"));
    dialog->findChild<QLineEdit*>(QStringLiteral("caseNumberEdit"))->setText(QStringLiteral("11001-31-03-003"));
    dialog->findChild<QSpinBox*>(QStringLiteral("amountEdit"))->setValue(5);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("resultLabel"))->text(),
             QStringLiteral("Vence el miércoles 9 de diciembre de 2026 (antes: miércoles 16 de diciembre de 2026)"));
    const QStringList sum = SumLines({QStringLiteral("2026-12-01"), QStringLiteral("5"), QStringLiteral("--judicial")});
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("explanationLabel"))->text().split(QLatin1Char('\n')), sum);
    const QPointer<QDialog> open = dialog;
    dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QTRY_VERIFY(!open);
    QTRY_COMPARE(table->topLevelItem(0)->text(0), QStringLiteral("2026-12-09"));
    QCOMPARE(table->topLevelItem(0)->text(3), QStringLiteral("11001-31-03-003"));

    dialog = edit(1);  // the hearing: a fixed date
    QVERIFY(dialog);
    QVERIFY(!dialog->findChild<QSpinBox*>(QStringLiteral("amountEdit"))->isEnabled());
    QVERIFY(!dialog->findChild<QDateEdit*>(QStringLiteral("notifiedEdit"))->isEnabled());
    dialog->findChild<QLineEdit*>(QStringLiteral("noteEdit"))->setText(QStringLiteral("Sala 4"));
    dialog->findChild<QLineEdit*>(QStringLiteral("responsibleEdit"))->setText(QStringLiteral("Dra. Peña"));
    dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QTRY_COMPARE(table->topLevelItem(1)->text(5), QStringLiteral("Dra. Peña"));
    const std::vector<Deadline> after = ReadDeadlines().value->entries;
    QCOMPARE(after.size(), std::size_t(2));
    QCOMPARE(after[0].id, before[0].id);
    QCOMPARE(after[0].due, (CivilDate{2026, 12, 9}));
    QCOMPARE(after[0].term.amount, std::optional<long>(5));
    QCOMPARE(after[1].id, before[1].id);
    QCOMPARE(after[1].note, std::string("Sala 4"));
    QCOMPARE(after[1].responsible, std::string("Dra. Peña"));
    QCOMPARE(after[1].due, (CivilDate{2027, 2, 3}));
    QVERIFY(!after[1].term.amount);
}

// An office's closures typed in the dialog give the deadline and explanation festivos gives for the
// same closures in a file, and are stored with the entry; the same file read into the field gives the
// same lines; a bad line keeps it from being saved and says which; no text names an option of festivos.
void TestDeadlines::closuresTypedInTheDialogCountAsTheSameClosuresFromAFile()
{
    const QString typed = QStringLiteral("2026-12-02 Paro\n2026-12-09:2026-12-10 Traslado de sede\n");
    const QString file = home_->filePath(QStringLiteral("cierres.txt"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(("# del despacho\n" + typed).toUtf8()) > 0);
    written.close();
    WindowFixture f(QDate(2026, 12, 1));
    QVERIFY(f.ShowActive());
    f.form->judicialCalendarAction()->setChecked(true);
    QDialog* dialog = OpenDialog(*f.form);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->setText(QStringLiteral("Recurso"));
    auto* closures = dialog->findChild<QPlainTextEdit*>(QStringLiteral("closuresEdit"));
    QVERIFY(closures);
    closures->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), closures);
    Type(typed);
    const QStringList sum = SumLines({QStringLiteral("2026-12-01"), QStringLiteral("10"), QStringLiteral("--judicial"),
                                      QStringLiteral("--cierres"), file});
    auto* explanation = dialog->findChild<QLabel*>(QStringLiteral("explanationLabel"));
    QCOMPARE(explanation->text().split(QLatin1Char('\n')), sum);
    const QByteArray due = Festivos({QStringLiteral("sumar"), QStringLiteral("2026-12-01"), QStringLiteral("10"),
                                     QStringLiteral("--judicial"), QStringLiteral("--cierres"), file})
                               .value_or("")
                               .split('\n')
                               .first();
    const QString shown = dialog->findChild<QLabel*>(QStringLiteral("resultLabel"))->text();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("--")), qPrintable(label->text()));

    closures->setPlainText(QStringLiteral("2026-12-02 Paro\n2026-13-01\n"));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(explanation->text().contains(QStringLiteral("«Cierres del despacho», la línea 2")));
    QMetaObject::invokeMethod(dialog, "readClosuresFrom", Q_ARG(QString, file));
    QCOMPARE(closures->toPlainText(), typed);
    QMetaObject::invokeMethod(dialog, "readClosuresFrom", Q_ARG(QString, home_->path()));  // a folder
    QTRY_VERIFY(dialog->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox")));
    QCOMPARE(closures->toPlainText(), typed);
    dialog->findChild<QMessageBox*>(QStringLiteral("deadlineFailureBox"))->close();
    const QPointer<QDialog> open = dialog;
    dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QTRY_VERIFY(!open);
    const std::vector<Deadline> stored = ReadDeadlines().value->entries;
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(qText(ClosuresText(stored[0].term)), typed.trimmed());
    QCOMPARE(QByteArray::fromStdString(IsoDate(stored[0].due)), due);
    QCOMPARE(shown, qText("Vence el " + LongDate(stored[0].due)));
}

#include "tst_deadlines.moc"

// "Imprimir…" asks the period, a week from the list's day, and will not go backwards; the page
// printed is the one festivos vencimientos --formato pdf writes for the same period and search,
// on the same day: today's (a process that draws runs Qt's threads, which a faked clock does not
// keep working).
void TestDeadlines::thePrintedPeriodIsFestivosPdf()
{
    const QDate today = QDate::currentDate();
    const std::tuple<const char*, const char*, int> entries[] = {
        {"Alegatos", "", -2},
        {"Contestación", "Juzgado 3 Civil del Circuito", 2},
        {"Recurso", "Juzgado 1 Laboral", 12},
    };
    for (const auto& [subject, office, days] : entries) {
        Deadline entry;
        entry.subject = subject;
        entry.office = office;
        entry.responsible = "Dra. Peña";
        entry.term.from = civilDateOf(today.addDays(days));
        QVERIFY(AddDeadline(WithDeadline(entry, std::nullopt)).value);
    }
    WindowFixture f(today);
    QVERIFY(f.ShowActive());
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list && QTest::qWaitForWindowExposed(list));
    list->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    auto* ask = list->findChild<QDialog*>(QStringLiteral("printPeriodDialog"));
    QVERIFY(ask && QTest::qWaitForWindowExposed(ask));
    auto* from = ask->findChild<QDateEdit*>(QStringLiteral("fromEdit"));
    auto* until = ask->findChild<QDateEdit*>(QStringLiteral("untilEdit"));
    QCOMPARE(std::pair(from->date(), until->date()), std::pair(today, today.addDays(6)));
    const auto printButton = [ask] {
        for (QAbstractButton* button : ask->findChild<QDialogButtonBox*>()->buttons())
            if (button->text() == QString::fromUtf8("&Imprimir…"))
                return button;
        return static_cast<QAbstractButton*>(nullptr);
    };
    QVERIFY(printButton());
    until->setDate(today.addDays(-1));
    QVERIFY(!printButton()->isEnabled());
    until->setDate(today.addDays(6));
    QVERIFY(printButton()->isEnabled());
    ask->reject();

    const std::pair<QString, QStringList> searches[] = {{QString(), {}},
                                                         {QStringLiteral("juzgado"), {QStringLiteral("--buscar"), QStringLiteral("juzgado")}}};
    for (const auto& [typed, options] : searches) {
        list->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(typed);
        const QString window = home_->filePath(QStringLiteral("ventana.pdf")), ours = home_->filePath(QStringLiteral("festivos.pdf"));
        const QDate first = today.addDays(-2), last = today.addDays(20);
        QVERIFY(QMetaObject::invokeMethod(list, "print", Q_ARG(QDate, first), Q_ARG(QDate, last), Q_ARG(QString, window)));
        QVERIFY(Festivos(QStringList{QStringLiteral("vencimientos"), QStringLiteral("--formato"), QStringLiteral("pdf"),
                                     QStringLiteral("--desde"), first.toString(Qt::ISODate), QStringLiteral("--hasta"),
                                     last.toString(Qt::ISODate), QStringLiteral("-o"), ours} + options));
        if (QDate::currentDate() != today)
            QSKIP("the day changed while the two pages were drawn");
        const QString printed = PdfText(window);
        QVERIFY(printed.contains(QStringLiteral("Contestación")));
        QCOMPARE(printed.contains(QStringLiteral("Alegatos")), typed.isEmpty());
        QCOMPARE(printed, PdfText(ours));
    }
}

// A register shared with a firm's collection (at an address no sync reaches), one entry in conflict
// with the server's version of its subject: the list says where it is shared, which entry is to
// settle and why; taking the server's version from the list makes it the entry's.
void TestDeadlines::aSharedEntryInConflictIsSettledFromTheList()
{
    Deadline entry;
    entry.subject = "Traslado";
    entry.term.from = {2026, 12, 21};
    const Result<Deadline> added = AddDeadline(WithDeadline(entry, std::nullopt));
    QVERIFY(added.value);
    QVERIFY(SetDeadlineSettings({{"compartir_url", "http://127.0.0.1:9/ana/firma/"}, {"compartir_usuario", "ana"}}).ok);
    TaskFields server = SharedFieldsOf(*added.value);
    server["asunto"] = "Traslado del recurso";
    const SharedCopy copy{added.value->id, added.value->id + ".ics", "\"1\"", SharedFieldsText(server), {}, "conflicto",
                          SharedFieldsText(server), false};
    QVERIFY(ApplySharedSync({{{added.value->id, *added.value, SharedStep::Entry::Keep, {}, copy}}, "1"}).value);
    WindowFixture f(QDate(2026, 12, 16));
    f.form->deadlinesAction()->trigger();
    QDialog* list = List(*f.form);
    QVERIFY(list);
    QTreeWidget* table = Table(list);
    QVERIFY(!table->isColumnHidden(6));
    QCOMPARE(table->topLevelItem(0)->text(6), QString::fromUtf8("en conflicto: resuélvalo"));
    const auto* sharing = list->findChild<QLabel*>(QStringLiteral("sharingLabel"));
    QVERIFY(sharing->text().startsWith(QStringLiteral("Compartido con http://127.0.0.1:9/ana/firma/ como ana")));
    QVERIFY(sharing->text().endsWith(QStringLiteral("1 por resolver.")));
    table->setCurrentItem(table->topLevelItem(0));
    auto* settle = list->findChild<QPushButton*>(QStringLiteral("settleButton"));
    QVERIFY(settle->isEnabled());
    settle->click();
    auto* question = list->findChild<QMessageBox*>(QStringLiteral("settleQuestion"));
    QVERIFY(question);
    QCOMPARE(question->textFormat(), Qt::PlainText);
    question->button(QMessageBox::No)->click();  // the server's
    QTRY_COMPARE(Table(list)->topLevelItem(0)->text(2), QStringLiteral("Traslado del recurso"));
    QCOMPARE(Table(list)->topLevelItem(0)->text(6), QStringLiteral("sincronizado"));
    QVERIFY(!list->findChild<QPushButton*>(QStringLiteral("settleButton"))->isEnabled());
}

// "Compartir…" with no keyring and no ~/.netrc: the password typed is not kept anywhere (no file
// holds it), and sharing without one says why in the dialog, in plain text; nothing is shared.
void TestDeadlines::sharingWithoutAPasswordAtHandSaysSoAndWritesNone()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    Deadline entry;
    entry.subject = "Traslado";
    entry.term.from = {2026, 12, 21};
    QVERIFY(AddDeadline(WithDeadline(entry, std::nullopt)).value);
    WindowFixture f(QDate(2026, 12, 16));
    f.form->shareAction()->trigger();
    auto* dialog = f.form->findChild<QDialog*>(QStringLiteral("shareDialog"));
    QVERIFY(dialog);
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("sharePassword"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    dialog->findChild<QLineEdit*>(QStringLiteral("shareUrl"))->setText(QStringLiteral("http://127.0.0.1:9/ana/firma/"));
    dialog->findChild<QLineEdit*>(QStringLiteral("shareUser"))->setText(QStringLiteral("ana"));
    password->setText(QStringLiteral("clave-secreta-9"));
    auto* said = dialog->findChild<QLabel*>(QStringLiteral("shareSaid"));
    QCOMPARE(said->textFormat(), Qt::PlainText);
    dialog->findChild<QPushButton*>(QStringLiteral("shareButton"))->click();
    QVERIFY(said->text().startsWith(QString::fromUtf8("No se pudo: el llavero")));
    password->clear();  // none: festivos is asked, and says there is no password to use
    dialog->findChild<QPushButton*>(QStringLiteral("shareButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(said->text().contains(QString::fromUtf8("no hay contraseña")), 30000);
    QVERIFY(said->text().startsWith(QString::fromUtf8("No se pudo: ")));
    QVERIFY(!DeadlineSetting("compartir_url").value->has_value());
    QDirIterator files(home_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("clave-secreta-9"), qPrintable(file.fileName()));
    }
}
