// Dates as Colombians read them, in Spanish.
#include "SpanishDates.h"

#include <cstdio>

// Turns dates, holidays, rests and court closures into Spanish text, and reads ISO dates back. The
// longer texts are built from the shorter ones: WeekdayDayAndMonth feeds LongDate, and both feed
// the texts on moves, long weekends, reminders and uncertain court days. The calendar facts come
// from the arguments or from lookups such as HolidaysOn and CourtClosedReasonsOn; only the
// wording, the order of the parts and the choice of singular or plural are settled here. Nothing
// is kept between calls, so they can be made in any order.
std::string MonthName(int month)
{
    // The month must be 1..12: entry 0 is an empty name with no first letter to raise, and the
    // index is not checked.
    std::string name(MonthNamesLower[std::size_t(month)]);
    name[0] = char(name[0] - 'a' + 'A');  // every month's name starts with a plain letter
    return name;
}

std::string MonthAndYear(int year, int month) { return MonthName(month) + " de " + std::to_string(year); }

std::string IsoDate(CivilDate date)
{
    // The year is written at its own length and the rest is borrowed from a date in 2000, whose
    // first four characters are dropped: year 12026, July 13 gives "12026" + "-07-13". The inner
    // call ends the recursion as long as 2000 is among the years covered.
    if (date.year < FirstYear || date.year > LastYear)  // never wrapped into four digits
        return std::to_string(date.year) + IsoDate({2000, date.month, date.day}).substr(4);
    std::string text = "0000-00-00";  // the years covered have four digits
    // Fills positions 3 down to 0 from the last digit: 2026 puts 6, 2, 0, 2. The hyphens of the
    // template stay untouched.
    for (int i = 3, year = date.year; i >= 0; --i, year /= 10)
        text[std::size_t(i)] = char('0' + year % 10);
    text[5] = char('0' + date.month / 10);
    text[6] = char('0' + date.month % 10);
    text[8] = char('0' + date.day / 10);
    text[9] = char('0' + date.day % 10);
    return text;
}

std::optional<CivilDate> IsoDateOf(std::string_view text)
{
    // The length is tested first, so that positions 4 and 7 exist when they are read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Ten characters less the two hyphens leave exactly eight digits, so `at` cannot pass the end.
    int digits[8], at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7)
            continue;
        // Signs, spaces and letters end the reading here, so nothing is skipped or half read.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        digits[at++] = text[i] - '0';
    }
    const CivilDate date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                         digits[6] * 10 + digits[7]};
    // The right shape is not yet a date: "2026-13-45" gets this far, and IsValidDate decides.
    return IsValidDate(date) ? std::optional(date) : std::nullopt;
}

std::string WeekdayDayAndMonth(CivilDate date)
{
    return std::string(WeekdayNames[WeekdayOf(date)]) + " " + std::to_string(date.day) + " de " +
           std::string(MonthNamesLower[date.month]);
}

std::string LongDate(CivilDate date) { return WeekdayDayAndMonth(date) + " de " + std::to_string(date.year); }

std::string MovedFromText(int year, const Holiday& holiday)
{
    // The unmoved day is placed in `year`, which settles the weekday named, so the caller must
    // pass the year of the holiday itself.
    return "trasladado del " + WeekdayDayAndMonth({year, holiday.unmovedMonth, holiday.unmovedDay});
}

std::string LongWeekendText(const LongWeekend& weekend)
{
    const CivilDate first = weekend.first, last = weekend.last;
    // The shortest form, for a weekend within one month; the tests below replace it whole.
    std::string start = std::string(WeekdayNames[WeekdayOf(first)]) + " " + std::to_string(first.day);
    // The year is compared before the month: from 30 December 2028 to 1 January 2029 both differ,
    // and testing the month first would lose the first day's year.
    if (first.year != last.year)
        start = LongDate(first);
    else if (first.month != last.month)
        start = WeekdayDayAndMonth(first);
    return start + " a " + WeekdayDayAndMonth(last) + (first.year != last.year ? " de " + std::to_string(last.year) : "");
}

namespace {

// "(trasladado del jueves 9)", naming the month it came from where that is another.
std::string MovedFromShort(int year, const Holiday& holiday)
{
    const CivilDate unmoved{year, holiday.unmovedMonth, holiday.unmovedDay};
    std::string from = std::string(WeekdayNames[WeekdayOf(unmoved)]) + " " + std::to_string(unmoved.day);
    // The reminder line this ends already names the holiday's month, so only another month is
    // worth naming.
    if (holiday.unmovedMonth != holiday.month)
        from += " de " + std::string(MonthNamesLower[holiday.unmovedMonth]);
    return "(trasladado del " + from + ")";
}

}  // namespace

RestReminder RestReminderText(const RestPeriod& rest)
{
    RestReminder reminder;
    std::string days;  // "martes 8 de diciembre", or "... y ..." for two days with holidays
    int daysWithHolidays = 0;
    // Walking by day number, both ends included, crosses the ends of months and years with no
    // special case.
    for (long n = DayNumber(rest.first); n <= DayNumber(rest.last); ++n) {
        const CivilDate day = DateOfDayNumber(n);
        const HolidayTable kept = HolidaysOn(day);
        // Counts days, not holidays: two holidays on one day name it once and keep the singular
        // "Festivo". The old value of the counter decides the joining " y ", so the first day gets
        // none.
        if (kept.count > 0)
            days.append(daysWithHolidays++ == 0 ? "" : " y ").append(WeekdayDayAndMonth(day));
        for (const Holiday& h : kept) {
            std::string line = WeekdayDayAndMonth(day);
            line[0] = char(line[0] - 'a' + 'A');  // every weekday's name starts with a plain letter
            line.append(": ").append(h.name);
            if (h.moved())
                line.append(" ").append(MovedFromShort(day.year, h));
            // The line break goes before each line but the first, so the body does not end in one.
            reminder.body.append(reminder.body.empty() ? "" : "\n").append(line);
        }
    }
    // A long weekend is named by its span; `days` and its count serve only the shorter rests.
    if (IsLongWeekend(rest))
        reminder.summary = "Puente festivo: " + LongWeekendText(rest);
    else
        reminder.summary = (daysWithHolidays > 1 ? "Festivos: " : "Festivo: ") + days;
    return reminder;
}

std::string HolidayLine(int month, int day, std::string_view name)
{
    // The month and day use up part of the capacity: "Julio 13 " takes 9 of the 40 characters and
    // leaves 31 for the name.
    const std::string line = MonthName(month) + " " + std::to_string(day) + " " + std::string(name);
    return std::string(FirstChars(line, HolidayLineCapacity));
}

std::string HolidayReason(int year, const Holiday& holiday)
{
    std::string reason = "festivo: " + std::string(holiday.name);
    if (holiday.moved())
        reason.append(" (").append(MovedFromText(year, holiday)).append(")");
    return reason;
}

std::string SuspensionReason(const TermSuspension& suspension)
{
    return "suspensión de términos (" + std::string(suspension.order) + ")";
}

std::vector<std::string> ClosedDayReasons(CivilDate date, const HolidayTable& holidaysOfItsYear, Saturdays saturdays,
                                          bool judicial)
{
    // Found whatever `judicial` says; the tests below decide which reasons are told. The order of
    // the tests is the order of the texts: weekend, holidays, then the courts' own.
    const CourtClosedReasons reasons = CourtClosedReasonsOn(date, holidaysOfItsYear);
    std::vector<std::string> texts;
    if (reasons.saturday && saturdays == Saturdays::Rest)
        texts.emplace_back("sábado");
    if (reasons.sunday)
        texts.emplace_back("domingo");
    // Only month and day are compared, so the table must be that of the date's own year; another
    // year's would match the wrong days.
    for (const Holiday& h : holidaysOfItsYear)
        if (h.month == date.month && h.day == date.day)
            texts.push_back(HolidayReason(date.year, h));
    if (judicial && reasons.vacation)
        texts.emplace_back(VacationText);
    if (judicial && reasons.holyWeek)
        texts.emplace_back(HolyWeekText);
    if (judicial && reasons.suspension)
        texts.push_back(SuspensionReason(*reasons.suspension));
    return texts;
}

std::string UncertainCourtDaysText(const std::vector<CivilDate>& days, bool closed, std::string_view closuresAdded)
{
    // Past this point front() and back() exist. They are told as the first and last day, so `days`
    // must come in ascending order; AddDaysBackwards sorts its list for this.
    if (days.empty())
        return {};
    // Backwards, a day taken as closed pushes the result earlier, so an office that did open has
    // its date one working day later. `closuresAdded` is not used in the two closed texts, as
    // there is no closure to add.
    if (closed && days.size() == 1)
        return "El " + LongDate(days[0]) + ", día de la Justicia, algunos despachos no atienden: contando hacia atrás "
               "se contó como no hábil, para que la fecha no sea más tarde que la verdadera; si el suyo atendió, "
               "el término llega un día hábil más tarde.";
    if (closed)
        return std::to_string(days.size()) + " días 17 de diciembre (día de la Justicia), del " + IsoDate(days.front()) +
               " al " + IsoDate(days.back()) + ", se contaron como no hábiles contando hacia atrás, para que la fecha "
               "no sea más tarde que la verdadera; algunos despachos no atienden: si el suyo atendió, el término llega "
               "un día hábil más tarde por cada uno.";
    // From here on the days were counted as working days, and the reader is told where to add the
    // closure if the office closed.
    if (days.size() == 1)
        return "El " + LongDate(days[0]) + ", día de la Justicia, algunos despachos no atienden: se contó como hábil; "
               "si el suyo cerró, agréguelo " + std::string(closuresAdded) + ".";
    return std::to_string(days.size()) + " días 17 de diciembre (día de la Justicia), del " + IsoDate(days.front()) +
           " al " + IsoDate(days.back()) + ", se contaron como hábiles; algunos despachos no atienden: si el suyo "
           "cerró, agréguelos " + std::string(closuresAdded) + ".";
}

std::vector<std::string> DayDescription(CivilDate date, CivilDate today, bool judicial)
{
    // The long date is the first line on every day, so the list is never empty.
    std::vector<std::string> lines{LongDate(date)};
    const HolidayTable holidays = HolidaysOn(date);
    for (const Holiday& h : holidays) {
        lines.push_back("Festivo: " + std::string(h.name));
        if (h.moved())
            lines.push_back(MovedFromText(date.year, h));
    }
    if (judicial) {
        const CourtClosedReasons court = CourtClosedReasonsOn(date);
        if (court.vacation)
            lines.push_back("Vacancia judicial: despachos judiciales cerrados");
        if (court.holyWeek)
            lines.emplace_back(HolyWeekText);
        if (court.suspension) {
            lines.emplace_back("Términos judiciales suspendidos en todo el país");
            lines.emplace_back(court.suspension->order);
        }
    }
    if (date == today)
        lines.push_back("Hoy");
    // Asked only on a day with a holiday: the Saturday or Sunday of a long weekend gets no
    // "Puente" line unless a holiday falls on it.
    if (const std::optional<LongWeekend> weekend = holidays.count > 0 ? LongWeekendOf(date) : std::nullopt)
        lines.push_back("Puente: " + LongWeekendText(*weekend));
    return lines;
}

std::string SheetHolidayLine(const Holiday& holiday)
{
    std::string line = std::to_string(holiday.day) + " " + std::string(holiday.name);
    if (holiday.moved()) {
        // No weekday here, unlike MovedFromText, and the month only where it differs from the one
        // the line is printed under.
        line += ", trasladado del " + std::to_string(holiday.unmovedDay);
        if (holiday.unmovedMonth != holiday.month)
            line += " de " + std::string(MonthNamesLower[holiday.unmovedMonth]);
    }
    return line;
}
