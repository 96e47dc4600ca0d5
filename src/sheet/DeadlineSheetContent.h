// What a printed page of deadlines shows, as the register gives it: plain texts, no Qt.
#pragma once

#include "Dates.h"

#include <string>
#include <vector>

// A deadline's line: its texts, its working days left in words, and whether it is past.
struct SheetDeadline {
    std::string subject, caseNumber, office, responsible;
    std::string daysLeft;  // "quedan 3 días hábiles", "vence hoy", "venció hace 2 días hábiles"
    std::string remark;    // where the rules now give another date than the one stored; empty else
    bool past = false;
};

// A day of the period with deadlines, and its heading: "Lunes 21 de diciembre de 2026".
struct SheetDay {
    CivilDate day{};
    std::string heading;
    std::vector<SheetDeadline> deadlines;  // in the list's order
};

// The whole sheet: its head (title, period, what a search kept where it kept some, the day it was
// printed) and the days, soonest first; `nothing` is said where there are no days.
struct DeadlineSheetContent {
    std::string title, period, search, printedOn, nothing;
    std::vector<SheetDay> days;
};
