// The one source of today's date: the system clock, or the date a test has set.
#include "Today.h"

namespace Today {

namespace {
std::optional<QDate>& testDate()
{
    static std::optional<QDate> date;
    return date;
}
}  // namespace

QDate date() { return testDate() ? *testDate() : QDate::currentDate(); }

void setForTesting(std::optional<QDate> date) { testDate() = date; }

QDate within(QDate first, QDate last)
{
    const QDate today = date();
    return !today.isValid() || today < first ? first : today > last ? last : today;
}

}  // namespace Today
