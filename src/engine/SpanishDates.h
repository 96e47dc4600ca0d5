// Dates as Colombians read them: Spanish weekday and month names, long dates, moves and long weekends.
#pragma once

#include "CourtDays.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::array<std::string_view, 7> WeekdayNames{
    "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};  // by weekday, 0 Sunday

inline constexpr std::array<std::string_view, 7> WeekdayShortNames{
    "dom", "lun", "mar", "mié", "jue", "vie", "sáb"};  // as the grid's header shows them

inline constexpr std::array<std::string_view, 7> WeekdayTwoLetterNames{
    "do", "lu", "ma", "mi", "ju", "vi", "sá"};  // as a terminal's month grid heads its columns

inline constexpr std::array<std::string_view, 13> MonthNamesLower{
    "", "enero", "febrero", "marzo", "abril", "mayo", "junio",
    "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};  // months 1..12

// "Diciembre": a month's name as a title or a list starts it.
std::string MonthName(int month);

// "Diciembre de 2026".
std::string MonthAndYear(int year, int month);

// "2026-07-13": four-digit year, two-digit month and day (a year outside 1..9999 as it is).
std::string IsoDate(CivilDate date);

// The date of a text as IsoDate writes it within the years covered; nothing for any other text.
std::optional<CivilDate> IsoDateOf(std::string_view text);

// "lunes 13 de julio de 2026".
std::string LongDate(CivilDate date);

// "jueves 9 de julio".
std::string WeekdayDayAndMonth(CivilDate date);

// "trasladado del jueves 9 de julio": where the Monday rule moved a holiday from.
std::string MovedFromText(int year, const Holiday& holiday);

// "sábado 11 a lunes 13 de julio"; the month, and the year, of the first day are named where they
// differ from the last day's: "sábado 30 de diciembre de 2028 a lunes 1 de enero de 2029".
std::string LongWeekendText(const LongWeekend& weekend);

// A reminder of a rest with holidays: the summary "Puente festivo: sábado 11 a lunes 13 de julio"
// (a rest of three days or more) or "Festivo: martes 8 de diciembre", and a line for each holiday
// in it: "Lunes 13 de julio: Virgen de Chiquinquirá (trasladado del jueves 9)".
struct RestReminder {
    std::string summary;
    std::string body;
};
RestReminder RestReminderText(const RestPeriod& rest);

// A holiday line of the window's list: "<Mes> <día> <nombre>", cut to HolidayLineCapacity characters.
inline constexpr std::size_t HolidayLineCapacity = 40;
std::string HolidayLine(int month, int day, std::string_view name);

// The courts' own reasons to close, as a count's detail, the terminal and the window name them.
inline constexpr std::string_view VacationText = "vacancia judicial";
inline constexpr std::string_view HolyWeekText = "Semana Santa: despachos judiciales cerrados";

// "suspensión de términos (Acuerdo PCSJA23-12089)": a national suspension as a closed day's reason.
std::string SuspensionReason(const TermSuspension& suspension);

// "festivo: Virgen de Chiquinquirá (trasladado del jueves 9 de julio)": a holiday as a reason.
std::string HolidayReason(int year, const Holiday& holiday);

// Why a day does not count in a term, each reason once: "sábado" (where Saturdays are not worked),
// "domingo", a holiday's reason for each holiday on it, and for a judicial count the courts' own.
std::vector<std::string> ClosedDayReasons(CivilDate date, const HolidayTable& holidaysOfItsYear, Saturdays saturdays,
                                          bool judicial);

// One line for the uncertain court days a count passed over: "El miércoles 17 de diciembre de 2025,
// día de la Justicia, algunos despachos no atienden: se contó como hábil; si el suyo cerró,
// agréguelo con --cierres.", or for several, how many and the first and last; "" for none. A sum
// backwards counted them closed (`closed`), and says so. `closuresAdded` says where an office's
// closures are added, after "agréguelo " (festivos: "con --cierres").
std::string UncertainCourtDaysText(const std::vector<CivilDate>& days, bool closed, std::string_view closuresAdded);

// Why a sum backwards skipped an uncertain court day, as its detail names it.
inline constexpr std::string_view UncertainDayClosedReason =
    "día de la Justicia: contado como no hábil hacia atrás (algunos despachos no atienden)";

// What a day says, line by line: "lunes 13 de julio de 2026", "Festivo: Virgen de Chiquinquirá",
// "trasladado del jueves 9 de julio", "Hoy" (when it is `today`), "Puente: sábado 11 a lunes 13 de
// julio"; with the courts' calendar, "Vacancia judicial", "Semana Santa: despachos judiciales
// cerrados" or "Términos judiciales suspendidos en todo el país" and its acuerdo where the courts
// close of their own.
std::vector<std::string> DayDescription(CivilDate date, CivilDate today, bool judicial = false);

// A holiday under its month on the printed year: "11 Reyes Magos, trasladado del 6", naming the
// month it came from where that is another ("4 San Pedro y San Pablo, trasladado del 29 de junio").
std::string SheetHolidayLine(const Holiday& holiday);
