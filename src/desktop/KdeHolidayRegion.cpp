// KDE's holiday region of Colombia: each row of the engine's rule table written as a plan2 rule.
#include "KdeHolidayRegion.h"

#include "Holidays.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr std::array<std::string_view, 13> MonthNames{
    "", "january", "february", "march", "april", "may", "june",
    "july", "august", "september", "october", "november", "december"};

static_assert(std::ranges::none_of(HolidayRules, [](const HolidayRule& rule) {
                  return rule.name.find_first_of("\"\n") != std::string_view::npos;
              }), "a plan2 name is quoted and on one line");

std::string Number(int n) { return std::to_string(n); }

// The parts one after the other.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

// The rule's own date as a plan2 number (a day): "[july 9]", or "[easter] + 39" in parentheses.
std::string DayOf(const RuleDate& date)
{
    if (date.month != 0)
        return Join({"[", MonthNames[std::size_t(date.month)], " ", Number(date.day), "]"});
    return Join({"([easter] ", date.day < 0 ? "- " : "+ ", Number(std::abs(date.day)), ")"});
}

// The same day as a plain plan2 date, for a rule without conditions: "july 20", "easter minus 3".
std::string PlainDateOf(const RuleDate& date)
{
    if (date.month != 0)
        return Join({MonthNames[std::size_t(date.month)], " ", Number(date.day)});
    return Join({"easter ", date.day < 0 ? "minus " : "plus ", Number(std::abs(date.day))});
}

// The Monday rule: the first Monday on or after the day.
std::string OnMonday(const std::string& day)
{
    return day.front() == '(' ? Join({"[monday after ", day, "]"}) : Join({"[monday after (", day, ")]"});
}

// `then` from the year `first` on, `otherwise` before it.
std::string FromYear(int first, const std::string& then, const std::string& otherwise)
{
    return Join({"((year >= ", Number(first), ") ? ", then, " : ", otherwise, ")"});
}

// The plan2 date rule of a holiday in every year.
std::string DateRule(const HolidayRule& rule)
{
    if (rule.monday == MondayRule::Stays && rule.firstYear == 0)
        return PlainDateOf(rule.date);
    std::string day = DayOf(rule.date);
    if (rule.monday == MondayRule::ToMonday)
        day = rule.firstYear >= MondayRuleFirstYear ? OnMonday(day)
                                                    : FromYear(MondayRuleFirstYear, OnMonday(day), day);
    if (rule.firstYear != 0)
        day = FromYear(rule.firstYear, day, "noop");  // no day at all before its first year
    return day;
}

std::string Line(const HolidayRule& rule)
{
    std::string line = Join({"\"", rule.name, "\""});
    line.append(HolidayNameCapacity + 3 - CharCount(line), ' ');
    return Join({line, "public on ", DateRule(rule), "\n"});
}

}  // namespace

std::string KdeRegionText()
{
    std::string text = std::string(KdeRegionMark) +
                       " (festivos suscribir) a partir de sus reglas.\n"
                       "# Lo reescribe cuando cambian; «festivos suscribir --quitar» lo quita.\n"
                       "country \"CO\"\nlanguage \"es\"\nname \"Colombia\"\n"
                       "description \"Festivos de Colombia, con su traslado al lunes\"\n\n";
    for (const HolidayRule& rule : HolidayRules)
        text += Line(rule);
    return text;
}
