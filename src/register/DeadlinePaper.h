// The register's pending deadlines of a period as a printed page lists them: the one content that
// festivos' PDF and the window's printer draw.
#pragma once

#include "DeadlineCsv.h"
#include "DeadlineSheetContent.h"

// What a printed list covers where the user names no end: seven days, from the first.
inline constexpr long PrintedPeriodDays = 7;

// The period of a printed list: from `from` (today where none) to `until` (six days later where
// none), both included.
struct PrintedPeriod {
    CivilDate from, until;
};
[[nodiscard]] PrintedPeriod PrintedPeriodOf(std::optional<CivilDate> from, std::optional<CivilDate> until,
                                            CivilDate today);

// The page's content of `listed` (the pending entries of the period that `search` kept, as
// ListedDeadlines gives them), grouped by the day each shows, printed on `today`.
[[nodiscard]] DeadlineSheetContent DeadlineSheetOf(const std::vector<ListedDeadline>& listed, PrintedPeriod period,
                                                   const DeadlineSearch& search, CivilDate today);
