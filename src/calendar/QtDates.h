// The engine's dates as Qt's: the one place where a CivilDate and a QDate meet.
#pragma once

#include "Dates.h"

#include <QDate>

inline QDate qDateOf(CivilDate date) { return QDate(date.year, date.month, date.day); }
inline CivilDate civilDateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }
