// A seeded random-use test: drives the main window as a user would and checks, after every step,
// that its parts agree with each other and with the holiday engine.
// OSTARIL_RANDOM_STEPS sets the steps per seed, OSTARIL_RANDOM_SEED replays one seed.
#include "TestSeed.h"
#include "WindowFixture.h"

#include <QRandomGenerator>
#include <QSignalSpy>

namespace {

// Falls back both when the variable is unset and when its text is not a whole number. Zero and
// negative values pass through unchanged, and as a step count they make the loop in Run do
// nothing.
int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The Spanish month names, kept here apart from the window's own.
QString ModelMonthName(int month)
{
    // The blank entry at index 0 lets a month number from 1 to 12 index the table directly.
    // Nothing checks the range here, so callers must pass a real month.
    static const char* const names[] = {"",      "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",     "Junio",
                                        "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return QString::fromUtf8(names[month]);
}

// What the window must show, kept by the test from the user's actions alone.
struct Model {
    QDate main;           // the main calendar's date
    // Kept apart from the clock because a clock jump alone repaints nothing: the old day stays
    // marked until an action that refreshes the window.
    QDate refreshedToday; // today as the last refresh saw it
    bool three = false;
    bool onTop = false;
    // A running total that is never reset, compared with everything the fixture has collected
    // since the seed began.
    int errors = 0;
};

// Brings a date into the years the window shows: 31 December 1900 becomes 1 January 1901, and a
// date in the year 10000 becomes 31 December 9999.
QDate Clamp(QDate d)
{
    return d < QDate(1901, 1, 1) ? QDate(1901, 1, 1) : d > QDate(9999, 12, 31) ? QDate(9999, 12, 31) : d;
}

// Indexed by month number. February counts 28 days even in a leap year, so the model expects 31
// January 2004 to go to 28 February, not the 29th, when the month moves on.
constexpr int CommonDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Builds the seven holiday lines from the engine's tables for the month before, the shown month
// and the month after, in that order. December 9999 has no month after it, so it uses two months.
QStringList ExpectedLines(QDate main)
{
    QStringList lines;
    // addMonths shortens the day when it must, so 31 March steps back to the end of February and
    // not to another month. For January 1901 this asks the engine for the year 1900.
    QList<QDate> months{main.addMonths(-1), main};
    if (main.year() < 9999 || main.month() < 12)
        months << main.addMonths(1);
    for (QDate m : months) {
        // A table covers one year, so it is fetched per month: a December view needs January from
        // the following year's table. Lines keep the table's order within the month.
        for (const Holiday& h : BuildHolidayTable(std::uint16_t(m.year())))
            if (h.month == m.month())
                lines << QStringLiteral("%1 %2 %3").arg(ModelMonthName(m.month())).arg(h.day)
                             .arg(QString::fromUtf8(h.name.data(), int(h.name.size())));
    }
    // Padding and then cutting gives exactly seven entries: three holidays get four blanks, and an
    // eighth holiday would be dropped.
    while (lines.size() < 7)
        lines << QString();
    return lines.mid(0, 7);
}

}  // namespace

// Run owns one seed's window, model and generator, and alternates Step with Check. Step performs
// one action and updates the model with what should follow; Check then compares the whole window
// with that model. Both return an empty string for success, so the first non-empty text ends the
// run.
class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomUse();

private:
    QString Run(quint32 seed, int steps);
    QString Check(const WindowFixture& f, const Model& m) const;
    QString Step(WindowFixture& f, Model& m, QRandomGenerator& random, QString& action);
};

// Returns the first disagreement found. The main date is compared with the model first, so the
// later checks can work out titles, neighbours and holiday lines from the date the calendar itself
// shows.
QString TestRandomUse::Check(const WindowFixture& f, const Model& m) const
{
    const MainWindow& form = *f.form;
    const QDate main = Calendar(form, "mainCalendar")->shownDate();
    if (main.year() != m.main.year() || main.month() != m.main.month() || main.day() != m.main.day())
        return QStringLiteral("main calendar on %1, expected %2").arg(main.toString(Qt::ISODate), m.main.toString(Qt::ISODate));
    const QDate first(main.year(), main.month(), 1);
    // False only in December 9999. There the next-month calendar must be hidden and its label
    // empty, and its date and colours are not examined.
    const bool hasNext = main.year() < 9999 || main.month() < 12;
    const QDate prev = Calendar(form, "previousMonthCalendar")->shownDate(), next = Calendar(form, "nextMonthCalendar")->shownDate();
    // Only year and month are compared for the neighbours, because a user may have picked another
    // day there and the model does not record it.
    if (prev.year() != first.addMonths(-1).year() || prev.month() != first.addMonths(-1).month())
        return QStringLiteral("previous-month calendar on %1").arg(prev.toString(Qt::ISODate));
    if (hasNext && (next.year() != first.addMonths(1).year() || next.month() != first.addMonths(1).month()))
        return QStringLiteral("next-month calendar on %1").arg(next.toString(Qt::ISODate));
    const QString title = ModelMonthName(main.month()) + QStringLiteral(" de ") + QString::number(main.year());
    if (form.windowTitle() != QStringLiteral("Ostaril de festivos en Colombia - ") + title)
        return QStringLiteral("caption %1").arg(form.windowTitle());
    if (Label(form, "monthTitle")->text() != title || Label(form, "previousMonthName")->text() != ModelMonthName(first.addMonths(-1).month()) ||
        Label(form, "nextMonthName")->text() != (hasNext ? ModelMonthName(first.addMonths(1).month()) : QString()))
        return QStringLiteral("month labels %1 / %2 / %3").arg(Label(form, "monthTitle")->text(), Label(form, "previousMonthName")->text(), Label(form, "nextMonthName")->text());
    // Uses the day of the last refresh, not the current clock: after a jump the old marking is
    // still the right one.
    if (QString wrong = WrongDayColor(Calendar(form, "mainCalendar"), true, m.refreshedToday); !wrong.isEmpty())
        return QStringLiteral("main calendar: ") + wrong;
    if (QString wrong = WrongDayColor(Calendar(form, "previousMonthCalendar"), false, m.refreshedToday); !wrong.isEmpty())
        return QStringLiteral("previous-month calendar: ") + wrong;
    if (hasNext)
        if (QString wrong = WrongDayColor(Calendar(form, "nextMonthCalendar"), false, m.refreshedToday); !wrong.isEmpty())
            return QStringLiteral("next-month calendar: ") + wrong;
    if (f.Lines() != ExpectedLines(main))
        return QStringLiteral("holiday lines: ") + f.Lines().join(" | ");
    // The count catches a missing or extra report; the loop below catches a report of the wrong
    // kind.
    if (f.errors.size() != m.errors)
        return QStringLiteral("errors: ") + f.errors.join(" / ");
    for (const QString& e : f.errors)
        if (e != QStringLiteral("Ostaril | Invalid argument to date encode."))
            return QStringLiteral("unexpected error: ") + e;
    // The view, held by the controls.
    const int shift = m.three ? 122 : 0;
    // The three-month view moves the lower controls down by 122 pixels: the height goes from 323
    // to 445 and the main calendar from 10 to 132. The equality tests on isHidden are failure
    // conditions, so the previous-month calendar must be visible exactly when three is true. The
    // window's top must also stay at 1 or lower on the screen.
    if (form.isThreeMonthView() != m.three || Button(form, "threeMonthsButton")->isHidden() != m.three || form.height() != 323 + shift ||
        Calendar(form, "mainCalendar")->y() != 10 + shift || Button(form, "previousYearButton")->y() != 170 + shift || Label(form, "sundayLegend")->y() != 284 + shift ||
        Calendar(form, "previousMonthCalendar")->isHidden() == m.three || Calendar(form, "nextMonthCalendar")->isHidden() == (m.three && hasNext) ||
        form.y() < 1)
        return QStringLiteral("view is not consistent (three months: %1)").arg(m.three);
    if ((form.staysOnTop()) != m.onTop || !form.isVisible())
        return QStringLiteral("window style or visibility");
    return {};
}

// One user action; the model follows what the action must do.
QString TestRandomUse::Step(WindowFixture& f, Model& m, QRandomGenerator& random, QString& action)
{
    MainWindow& form = *f.form;
    // Read before the action, so a refresh in this step records the clock as the window finds it.
    const QDate today = Today::date();
    // For actions that redraw the months: date and today marking change together. Picking a day
    // changes only the date and must not go through here.
    const auto refreshed = [&](QDate main) { m.main = main; m.refreshedToday = today; };
    // Shortens the day to fit the target month, so 31 May becomes 30 June. The month sum must stay
    // within 1 to 12, which is why the callers handle the turn of the year themselves.
    const auto clampedMonth = [](QDate d, int dy, int dm) {
        const int month = d.month() + dm, day = std::min(d.day(), CommonDays[month]);
        return QDate(d.year() + dy, month, day);
    };
    // Out of 100 rolls: 50 for buttons, 25 for calendar clicks, 10 for keys, 7 for the About box
    // and the last 8 for a clock jump.
    const int kind = int(random.bounded(100));
    if (kind < 50) {  // a button, by click or (sometimes) by its access key
        // Numbers run from 1 to 9, matching the array whose slot 0 is null and the cases of the
        // switch below.
        const int b = int(random.bounded(9)) + 1;
        QPushButton* const buttons[] = {nullptr, Button(form, "previousYearButton"), Button(form, "nextYearButton"), Button(form, "previousMonthButton"), Button(form, "nextMonthButton"),
                                        Button(form, "todayButton"), Button(form, "aboutButton"), Button(form, "oneMonthButton"), Button(form, "threeMonthsButton"), Button(form, "stayOnTopButton")};
        QPushButton* button = buttons[b];
        // A user cannot press a hidden button, so the model stays as it is; the step still counts
        // and Check still runs.
        if (button->isHidden())
            return action = QStringLiteral("hidden %1 left alone").arg(button->objectName()), QString();
        const bool byKey = random.bounded(40) == 0;
        action = QStringLiteral("%1 %2").arg(button->objectName(), byKey ? "by access key" : "by click");
        const QDate d = m.main;
        // The model moves before the real press, from its own rules. The About button has no case
        // since it changes nothing the model holds.
        switch (b) {
        case 1:
            if (d.year() > 1901) {
                // The years next to a leap year are never leap, so 29 February has no counterpart
                // there. One error is expected, and both the date and the today marking stay.
                if (d.month() == 2 && d.day() == 29) ++m.errors;
                else refreshed(d.addYears(-1));
            }
            break;
        case 2:
            if (d.year() < 9999) {
                if (d.month() == 2 && d.day() == 29) ++m.errors;
                else refreshed(d.addYears(1));
            }
            break;
        case 3:
            // January 1901 is the first month, so any day in it stays put without an error. From
            // another January the day carries over unchanged, since December also has 31 days.
            if (d > QDate(1901, 1, 31))
                refreshed(d.month() == 1 ? QDate(d.year() - 1, 12, d.day()) : clampedMonth(d, 0, -1));
            break;
        case 4:
            if (d.year() < 9999 || d.month() < 12)
                refreshed(d.month() == 12 ? QDate(d.year() + 1, 1, d.day()) : clampedMonth(d, 0, 1));
            break;
        case 5: refreshed(Clamp(today)); break;
        case 7: m.three = false; break;
        case 8: m.three = true; break;
        case 9: m.onTop = !m.onTop; break;
        default: break;
        }
        if (byKey) {
            // The window itself active: with the About box open (a window transient for it) Qt
            // already calls the window active while the box still has the keyboard.
            form.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }))
                return QStringLiteral("window not active");
            // The letter after the ampersand is the access key. It is made upper case because Qt's
            // key codes for letters are those of the capitals.
            const QString text = button->text();
            const QChar key = text.at(text.indexOf(QLatin1Char('&')) + 1).toUpper();
            // Attached before the key press so that the click cannot be missed.
            QSignalSpy clicked(button, &QPushButton::clicked);
            QTest::keyClick(&form, Qt::Key(key.unicode()), Qt::AltModifier);
            if (!clicked.wait(30000))  // an access key clicks a moment later
                return QStringLiteral("the access key did not click");
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        return {};
    }
    if (kind < 75) {  // a click on any cell of a shown calendar
        // Neighbours join the choice only in the three-month view. The next-month one can still be
        // hidden there, in December 9999, hence the check after the draw.
        QList<ColorCalendar*> shown{Calendar(form, "mainCalendar")};
        if (m.three)
            shown << Calendar(form, "previousMonthCalendar") << Calendar(form, "nextMonthCalendar");
        ColorCalendar* calendar = shown[int(random.bounded(int(shown.size())))];
        if (calendar->isHidden())
            return action = QStringLiteral("hidden calendar left alone"), QString();
        // Neighbours: mostly the days that not every month has.
        const bool late = calendar != Calendar(form, "mainCalendar") && random.bounded(2);
        // A late pick draws 29, 30 or 31 and is held to the month's length: in April the last two
        // both give 30. Otherwise any of 49 cells is hit, including ones without a day.
        const GridCell cell = late ? calendar->layout().cellOf(std::min(29 + int(random.bounded(3)), calendar->daysInShownMonth()))
                                   : GridCell{int(random.bounded(7)), int(random.bounded(7))};
        action = QStringLiteral("click on %1 cell (%2, %3)").arg(calendar == Calendar(form, "mainCalendar") ? "main" : "neighbour")
                     .arg(cell.col).arg(cell.row);
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(cell).center());
        // Cells without a day give a value below 1 and must leave the date alone. A valid pick
        // changes only the day, with no refresh of the today marking.
        if (calendar == Calendar(form, "mainCalendar") && calendar->cellToDay(cell.col, cell.row) >= 1)
            m.main.setDate(m.main.year(), m.main.month(), calendar->cellToDay(cell.col, cell.row));
        return {};
    }
    if (kind < 85) {  // a cursor key on a calendar
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = keys[random.bounded(8)];
        // The random draw comes first, so it is used up in either view. The next-month calendar is
        // never chosen here.
        ColorCalendar* calendar = random.bounded(2) || !m.three ? Calendar(form, "mainCalendar") : Calendar(form, "previousMonthCalendar");
        action = QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(calendar == Calendar(form, "mainCalendar") ? "main" : "neighbour");
        const QDate before = calendar->shownDate();
        QTest::keyClick(calendar, key);
        const QDate after = calendar->shownDate();
        // The model does not predict where a key lands. It requires only that the month stays,
        // then adopts the calendar's day and leaves Check to confirm that the rest agrees.
        if (after.year() != before.year() || after.month() != before.month())
            return QStringLiteral("a key left the month");
        if (calendar == Calendar(form, "mainCalendar"))
            m.main = after;
        return {};
    }
    if (kind < 92) {  // the About box
        AboutBox& about = f.About();
        // The box may still be open from an earlier step, either from here or from the button
        // branch, so this branch closes it or opens it as needed.
        if (about.isVisible()) {
            const int way = int(random.bounded(3));
            action = QStringLiteral("About box hidden by %1").arg(way == 0 ? "OK" : way == 1 ? "Enter" : "close");
            // close() returns a bool while the other two return nothing; the cast gives all
            // branches of the conditional the same type.
            way == 0 ? Button(about, "okButton")->click() : way == 1 ? QTest::keyClick(&about, Qt::Key_Return) : void(about.close());
            return about.isVisible() ? QStringLiteral("About box still visible") : QString();
        }
        action = QStringLiteral("About box opened");
        QTest::mouseClick(Button(form, "aboutButton"), Qt::LeftButton);
        return about.isVisible() ? QString() : QStringLiteral("About box not shown");
    }
    // The clock jumps: any day 1901..9999, or a 29 February, or a 28 February of a common year.
    QDate jump;
    switch (random.bounded(3)) {
    // The added 1 makes 31 December 9999 reachable, as bounded() excludes its upper limit.
    case 0: jump = QDate(1901, 1, 1).addDays(random.bounded(QDate(1901, 1, 1).daysTo(QDate(9999, 12, 31)) + 1)); break;
    // Candidates run from 1904 to 9996 in fours; the loop draws again for century years such as
    // 2100 that are not leap.
    case 1: { int y; do y = 1904 + 4 * int(random.bounded(2024)); while (!QDate::isLeapYear(y)); jump = QDate(y, 2, 29); break; }
    default: { int y; do y = 1901 + int(random.bounded(8099)); while (QDate::isLeapYear(y)); jump = QDate(y, 2, 28); }
    }
    action = QStringLiteral("today becomes %1").arg(jump.toString(Qt::ISODate));
    // Neither window nor model is told, so Check now expects the old today marking to remain.
    Today::setForTesting(jump);
    return {};
}

// Runs the steps of one seed; on a failure, what to replay.
QString TestRandomUse::Run(quint32 seed, int steps)
{
    // Every choice comes from this one generator, so the same seed repeats the same actions. An
    // added or reordered draw changes all that follow.
    QRandomGenerator random(seed);
    // Starting on a leap day puts the year buttons' error within reach from the first step.
    WindowFixture f(QDate(2004, 2, 29));
    f.form->show();
    if (!QTest::qWaitForWindowExposed(f.form.get()))
        return QStringLiteral("the window did not show");
    Model m{QDate(2004, 2, 29), QDate(2004, 2, 29)};
    // Counted from 1 so that the failing number serves as the step count for replay: a failure at
    // step 37 is repeated by a run of 37 steps.
    for (int step = 1; step <= steps; ++step) {
        QString action;
        QString failure = Step(f, m, random, action);
        if (failure.isEmpty())
            failure = Check(f, m);
        if (!failure.isEmpty())
            return QStringLiteral("seed %1, step %2 (%3): %4\nreplay: OSTARIL_RANDOM_SEED=%1 OSTARIL_RANDOM_STEPS=%2")
                .arg(seed).arg(step).arg(action, failure);
    }
    return {};
}

void TestRandomUse::randomUse()
{
    const int steps = EnvInt("OSTARIL_RANDOM_STEPS", 1500);
    // A set variable leaves one entry and so one run; otherwise there are three. Each run builds
    // its own fixture and model.
    const QList<quint32> seeds = qEnvironmentVariableIsSet("OSTARIL_RANDOM_SEED") ? QList<quint32>{0} : QList<quint32>{1, 2, 3};
    for (quint32 usual : seeds) {
        const QString failure = Run(TestSeed("randomUse", usual), steps);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
