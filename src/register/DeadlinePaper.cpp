// The printed list's period and content: the pending deadlines grouped by the day each shows.
#include "DeadlinePaper.h"

#include "SpanishDates.h"

#include <algorithm>

namespace {

CivilDate DaysLater(CivilDate date, long days)
{
    return DateOfDayNumber(std::min(DayNumber(date) + days, DayNumber(LastDate)));
}

// "Lunes 21 de diciembre de 2026": a long date as a heading starts it (weekday names start with an
// ASCII letter).
std::string Heading(CivilDate date)
{
    std::string text = LongDate(date);
    text[0] = char(text[0] - 'a' + 'A');
    return text;
}

SheetDeadline LineOf(const ListedDeadline& listed)
{
    const Deadline& entry = *listed.entry;
    SheetDeadline line{entry.subject, entry.caseNumber, entry.office, entry.responsible,
                       DaysLeftText(listed.left, listed.due), {}, listed.left.state == DaysLeft::State::Past};
    if (listed.before)
        line.remark = "Antes: " + LongDate(*listed.before) + "; las reglas de esta versión dan esta fecha: revíselo.";
    return line;
}

}  // namespace

PrintedPeriod PrintedPeriodOf(std::optional<CivilDate> from, std::optional<CivilDate> until, CivilDate today)
{
    if (from && until)
        return {*from, *until};
    if (from)
        return {*from, DaysLater(*from, PrintedPeriodDays - 1)};
    if (until)
        return {std::min(today, *until), *until};
    return {today, DaysLater(today, PrintedPeriodDays - 1)};
}

DeadlineSheetContent DeadlineSheetOf(const std::vector<ListedDeadline>& listed, PrintedPeriod period,
                                     const DeadlineSearch& search, CivilDate today)
{
    DeadlineSheetContent content;
    content.title = "Vencimientos pendientes";
    content.period = period.from == period.until ? "El " + LongDate(period.from)
                                                 : "Del " + LongDate(period.from) + " al " + LongDate(period.until);
    content.search = search.textsDescribed();
    content.printedOn = "Impreso el " + LongDate(today);
    content.nothing = "Ningún vencimiento pendiente en este período.";
    for (const ListedDeadline& l : listed) {  // the search kept them: pending and in the period
        if (content.days.empty() || content.days.back().day != l.due)
            content.days.push_back({l.due, Heading(l.due), {}});
        content.days.back().deadlines.push_back(LineOf(l));
    }
    return content;
}
