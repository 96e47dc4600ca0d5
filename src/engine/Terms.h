// Legal terms: a count of working days between two dates, a sum of working days, months or years
// from a notification (an e-mail's too), the court days whose closing is uncertain, and the
// day-by-day detail of what counted; one computation for every front end.
#pragma once

#include "WorkingDays.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A line of an office's closures: its days and the name it gives them ("" for none).
struct NamedClosure {
    ClosedRange days;
    std::string name;
};

// An office's own closed days: merged for counting, and line by line with their names for a
// count's detail (where asked for).
struct ClosedDays {
    Closures merged;
    std::vector<NamedClosure> lines;
};

// How working days are counted: Saturdays worked or not, the courts' calendar or not, and the
// office's own closed days.
struct Counting {
    Saturdays saturdays = Saturdays::Rest;
    bool judicial = false;       // the courts' vacation and Holy Week closed too
    ClosedDays closed;           // the office's own
    bool closuresGiven = false;  // closures were given (even none)
};

// The working days in (from, to] and the n-th working day after `from`, counted as `counting` says.
[[nodiscard]] WorkingDayCount WorkingDaysBetween(CivilDate from, CivilDate to, const Counting& counting);
[[nodiscard]] WorkingDaySum AddWorkingDays(CivilDate from, long n, const Counting& counting);

// What a sum adds: working days, months or years by the calendar, or calendar days.
enum class TermUnit { Days, Months, Years, CalendarDays };

// How the notification a term runs from was made: on the day given, by an e-mail sent that day
// (made two working days later), or by an aviso delivered that day (made at the end of the next).
enum class NoticeBy { Day, Email, Aviso };

// The largest amount of a term, in any unit: beyond it every sum leaves the years covered.
inline constexpr long LargestTermAmount = 4'000'000;

// What makes a term asked for no term, the one rule every front end asks: an amount out of its
// unit's range (working days from -LargestTermAmount, calendar days from 0, months and years from 1,
// all to LargestTermAmount), a count backwards from an e-mail or an aviso (it runs after the
// notification), calendar days or worked Saturdays under the courts' calendar.
enum class TermRequestFault { None, Amount, BackwardsAfterNotice, CalendarDaysInCourts, SaturdaysInCourts };
[[nodiscard]] TermRequestFault TermRequestFaultOf(long amount, TermUnit unit, NoticeBy notice, bool judicial,
                                                  Saturdays saturdays);

// The working days in (from, to]; the kinds of day among them where asked for.
struct TermCount {
    CivilDate from, to;
    Counting counting;
    bool detail = false;
    bool kinds = false;
};

// A term of `amount` units from `from`: the day of the notification or the event, or the day an
// e-mail was sent or an aviso delivered (`notice`).
struct TermSum {
    CivilDate from;
    long amount = 0;
    TermUnit unit = TermUnit::Days;
    NoticeBy notice = NoticeBy::Day;
    Counting counting;
    bool detail = false;
};

// A day of a term's detail.
struct DetailDay {
    enum class Kind { Counted, Skipped, Email, Ends };
    CivilDate date;
    Kind kind;
    long number;                       // Counted: its number in the term; Email: 1 or 2
    std::vector<std::string> reasons;  // Skipped: why it does not count
};

// A stretch of a term's detail: the days in (after, through], its working days (or, for a term
// of calendar days, `everyDay`) numbered from `first` by `step` as `counted` (days of the term,
// or of an e-mail's two).
struct DetailSpan {
    CivilDate after, through;
    long first, step;
    DetailDay::Kind counted;
    bool everyDay = false;
};

// A national suspension a term of months or years ran into, under the courts' calendar. Where a
// law suspended terms of months too, the term stopped: begun within the suspension, it runs from
// the first working day after it; begun before, the days it had left run from then. Else it ran on,
// and the later end it would have had if the suspension stopped it is kept as the other reading.
struct SuspendedMonths {
    const TermSuspension* suspension = nullptr;
    CivilDate reachedWithout{};           // the day the term reached without the suspension
    std::optional<CivilDate> resumes;     // where it stopped: the day it runs again
    long daysLeft = 0;                    // where it stopped: the calendar days it had left (0: begun within)
    std::optional<CivilDate> reached;     // where it stopped: the day it reaches after
    // The other reading's end, where it is later: the law's month for fewer than 30 days left, or
    // the end had the suspension stopped a term no law stopped.
    std::optional<CivilDate> otherEnds;
};

// What a count or a sum found.
struct TermAnswer {
    long count = 0;                     // a count: working days in (from, to]
    std::optional<CivilDate> ends;      // a sum: the day reached, the term's last day
    long closed = 0;                    // business days the closures (and the courts' calendar) took off
    DayKinds kinds;                     // a count, where asked: the kinds of day it counted over
    std::optional<CivilDate> notified;  // e-mail, aviso: the day the notification counts as made
    std::optional<CivilDate> runsFrom;  // e-mail, aviso, months, years, calendar days: the term's first day
    std::optional<CivilDate> reached;   // months, years: the same day N months or years on
    std::optional<CivilDate> extendedTo;  // calendar days: the next working day, where the last is none
    // Aviso: where "the next day" read as the next working day gives another end, that reading's
    // notification and end (the answer is the earlier, the next calendar day's).
    std::optional<CivilDate> notifiedIfWorkingDay, endsIfWorkingDay;
    std::vector<const TermSuspension*> suspensions;  // courts: the national suspensions passed over
    std::vector<SuspendedMonths> suspendedMonths;   // courts, months, years: how each suspension met the term
    std::vector<CivilDate> uncertain;   // courts: days some offices close that could change the answer
    bool uncertainClosed = false;       // a sum backwards counted them closed (else working days)
    std::vector<DetailSpan> detail;     // its stretches, walked when written
    bool detailEnds = false;            // months, years: the detail closes with the day it ends
};

// Why a sum has no answer: a date it needs lies outside the years covered (the day reached, the
// notification, the day the term runs from), or a term of months ends after them.
enum class TermFault { None, OutOfRange, EndsAfterLastDate };

struct [[nodiscard]] TermResult {
    std::optional<TermAnswer> answer;
    TermFault fault = TermFault::None;
};

// The working days from `from` to `to`.
[[nodiscard]] TermAnswer CountTerm(const TermCount& count);

// The end of a term. The uncertain court days count the way that never makes a deadline later
// than the true one: as working days forwards, as closed days backwards.
[[nodiscard]] TermResult AddTerm(const TermSum& sum);

// Calls visit for each day of the answer's detail, in order, made as it is written: a detail of
// many years is never held whole. A day counts or not by the working-day rule the count went by.
void WalkDetail(const TermAnswer& answer, const Counting& counting, const std::function<void(const DetailDay&)>& visit);

// The lines that say how a sum ran: the e-mail or the aviso, the day the term runs from, how a
// national suspension met a term of months, the day it reached, a commercial term's extension,
// the other readings of an aviso's next day and of a suspension.
[[nodiscard]] std::vector<std::string> TermCourseLines(const TermSum& sum, const TermAnswer& answer);

// "Calendario judicial: ..." and the line that says the count is a computation from the law, and
// where the office's own closures are added: `closuresAdded` completes "…se agregan " (festivos:
// "con --cierres"; the window names its own field).
extern const char* const JudicialCalendarLine;
[[nodiscard]] std::string JudicialNoticeLine(std::string_view closuresAdded);

// The notes on a count's or a sum's calendar, after its course and before any detail: the closed
// days taken off (where `closedDays`), the courts' calendar, the national suspensions it passed
// over and what they excepted, the days whose closing is uncertain.
[[nodiscard]] std::vector<std::string> TermNoteLines(const Counting& counting, const TermAnswer& answer,
                                                     bool closedDays, std::string_view closuresAdded);

// All a sum's text says after its date, without a detail: its course, its notes and, under the
// courts' calendar, the line on what the count is.
[[nodiscard]] std::vector<std::string> SumExplanationLines(const TermSum& sum, const TermAnswer& answer,
                                                         std::string_view closuresAdded);
