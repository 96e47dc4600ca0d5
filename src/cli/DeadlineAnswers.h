// festivos' register of deadlines: the list in four formats, the changes, the import, and the
// daily job's reminders and calendar.
#pragma once

#include "Request.h"

#include <cstdio>
#include <vector>

// Answers «vencimientos»: writes to `out`, returns the exit status (2, told on standard error,
// where the register could not be read or changed).
int AnswerDeadlines(std::FILE* out, const DeadlinesRequest& request);

// The daily job's part: the reminders due shown once each, the desktop's calendar of deadlines
// kept current. Nothing to do, and nothing loaded, without a register.
std::vector<Outcome> DeadlinesDailyCheck(CivilDate today);

// «suscribir»: the calendar of deadlines beside the holidays' (where there is a register), or,
// `remove`, taken away.
Outcome SubscribeDeadlines(bool remove);
