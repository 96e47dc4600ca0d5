// The iCalendar writer for festivos and the window, with libical: a module loaded only to write a
// calendar, so that neither starts with libical (and the ICU it brings) otherwise.
#include "IcsCalendar.h"

#include "SpanishDates.h"

#include <libical/ical.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// One holiday of one year, as the calendar lists it.
struct Listed {
    CivilDate date;
    CivilDate unmoved;
    const Holiday& holiday;
};

// The events are written one at a time.
// The all-day dates are the exception: libical takes no date after the year 3000 (it writes a
// zero date in its place), so DTSTART and DTEND are written here. They are digits only: nothing
// to escape or fold.

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// A property line of an all-day date: "DTSTART;VALUE=DATE:30010101".
std::string DateLine(const char* name, CivilDate date)
{
    if (!IsValidDate(date))
        throw WriteError("no se pudo escribir la fecha de un festivo en el calendario");
    std::string digits = IsoDate(date);
    std::erase(digits, '-');
    return std::string(name) + ";VALUE=DATE:" + digits + "\r\n";
}

// A UID that stays the same from run to run: the date and the holiday's name in plain letters.
std::string Uid(const Listed& l)
{
    std::string slug;
    for (std::size_t i = 0; i < l.holiday.name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(l.holiday.name[i]);
        if (c == 0xC3 && i + 1 < l.holiday.name.size()) {  // á é í ó ú ñ and their capitals
            const std::string_view plain = "aaaaaaaceeeeiiiidnooooo/ouuuuy";
            const unsigned char next = static_cast<unsigned char>(l.holiday.name[++i]) | 0x20;  // lower case
            slug += next >= 0xA0 && next < 0xA0 + plain.size() ? plain[next - 0xA0] : '-';
        } else {
            slug += std::isalnum(c) ? char(std::tolower(c)) : '-';
        }
    }
    std::string date = IsoDate(l.date);
    std::erase(date, '-');
    return date + "-" + slug + "@festivos.ostaril.invalid";
}

std::string Serialized(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    if (text == nullptr)
        throw WriteError("no se pudo escribir el calendario");
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

// The calendar's opening lines, up to its END line (left out: the events come before it).
std::string CalendarHead()
{
    Component calendar(icalcomponent_new_vcalendar(), icalcomponent_free);
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(std::string(IcsProductId).c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    icalcomponent_add_property(calendar.get(), icalproperty_new_name("Festivos de Colombia"));
    icalproperty* name = icalproperty_new_x("Festivos de Colombia");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    std::string head = Serialized(calendar.get());
    return head.substr(0, head.rfind("END:VCALENDAR"));
}

// One VEVENT, built once and given each holiday's values in turn: all-day, transparent (it does
// not make the user busy), with a description where the Monday rule moved the holiday. Its dates
// go in after the DTSTAMP line, where libical would have put them.
class EventWriter {
public:
    explicit EventWriter(const icaltimetype& stamp) : event_(icalcomponent_new_vevent(), icalcomponent_free)
    {
        uid_ = Add(icalproperty_new_uid(""));
        Add(icalproperty_new_dtstamp(stamp));
        summary_ = Add(icalproperty_new_summary(""));
        Add(icalproperty_new_categories("Festivo"));
        Add(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    }

    std::string Event(const Listed& l)
    {
        icalproperty_set_uid(uid_, Uid(l).c_str());
        icalproperty_set_summary(summary_, std::string(l.holiday.name).c_str());
        std::string text = l.holiday.moved() ? SerializedWithMove(l) : Serialized(event_.get());
        const std::size_t stamp = text.find("\r\nDTSTAMP:");
        const std::size_t afterStamp = stamp == std::string::npos ? stamp : text.find("\r\n", stamp + 2);
        if (afterStamp == std::string::npos)
            throw WriteError("no se pudo escribir el calendario");
        const CivilDate next = DateOfDayNumber(DayNumber(l.date) + 1);
        return text.insert(afterStamp + 2, DateLine("DTSTART", l.date) + DateLine("DTEND", next));
    }

private:
    icalproperty* Add(icalproperty* property)
    {
        icalcomponent_add_property(event_.get(), property);
        return property;
    }

    // "Trasladado del jueves 9 de julio." as the event's description, for this event alone.
    std::string SerializedWithMove(const Listed& l)
    {
        std::string moved = MovedFromText(l.date.year, l.holiday);
        moved[0] = 'T';
        icalproperty* description = Add(icalproperty_new_description((moved + ".").c_str()));
        std::string text = Serialized(event_.get());
        icalcomponent_remove_property(event_.get(), description);
        icalproperty_free(description);
        return text;
    }

    Component event_;
    icalproperty *uid_, *summary_;
};


}  // namespace

// Hands the calendar of the years first..last to `write` piece by piece; returns 0, or 1 with the
// reason in `failure`.
extern "C" __attribute__((visibility("default"))) int festivos_ics_calendar(
    int firstYear, int lastYear, void (*write)(const char* data, unsigned long size, void* context), void* context,
    char* failure, unsigned long failureSize)
{
    try {
        const icaltimetype stamp =
            icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
        EventWriter writer(stamp);
        const auto hand = [&](const std::string& text) { write(text.data(), text.size(), context); };
        hand(CalendarHead());
        for (int year = firstYear; year <= lastYear; ++year) {
            const HolidayTable table = BuildHolidayTable(static_cast<std::uint16_t>(year));
            for (const Holiday& h : table)
                hand(writer.Event(Listed{{year, h.month, h.day}, {year, h.unmovedMonth, h.unmovedDay}, h}));
        }
        hand("END:VCALENDAR\r\n");
        return 0;
    } catch (const std::exception& error) {
        std::snprintf(failure, failureSize, "%s", error.what());
        return 1;
    }
}
