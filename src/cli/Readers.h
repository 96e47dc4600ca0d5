// The readers of festivos' commands' requests, one a command, named by the command table. Each
// throws UsageError for a value it cannot take.
#pragma once

#include "CommandTypes.h"

Request ReadList(const CommandCall& call);
Request ReadIsHoliday(const CommandCall& call);
Request ReadNext(const CommandCall& call);
Request ReadCount(const CommandCall& call);
Request ReadAdd(const CommandCall& call);
Request ReadSheet(const CommandCall& call);
Request ReadMonths(const CommandCall& call);
Request ReadSubscribe(const CommandCall& call);
Request ReadDailyCheck(const CommandCall& call);
Request ReadReminders(const CommandCall& call);
Request ReadDeadlines(const CommandCall& call);
