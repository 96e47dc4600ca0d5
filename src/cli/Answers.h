// The answers of es, proximo, habiles, sumar and mes, as text, CSV or JSON.
#pragma once

#include "Request.h"

#include <cstdio>

// Each writes its answer to `out` and returns the exit status: es 1 for a plain day, else 0.
// Throws UsageError where a sum falls outside the years covered.
int AnswerIsHoliday(std::FILE* out, const IsHolidayRequest& request);
int AnswerNext(std::FILE* out, const NextRequest& request);
int AnswerCount(std::FILE* out, const CountRequest& request);
int AnswerSum(std::FILE* out, const AddRequest& request);
int AnswerMonths(std::FILE* out, const MonthsRequest& request, CivilDate today, bool colour);

// A sum's answer, or the UsageError that says why it has none (a date outside the years covered).
[[nodiscard]] TermAnswer AnswerOf(const TermSum& sum);

// The lines of a sum's text after the date: how the term ran, and its calendar's notes.
void WriteSumExplanation(std::FILE* out, const TermSum& sum, const TermAnswer& answer);
