// The colours that mark days in the window, on the printed sheet and in the icon.
#pragma once

#include "Days.h"

#include <QColor>

inline constexpr QColor PlainDayWhite{255, 255, 255};
inline constexpr QColor SundayBlue{0, 0, 255};
inline constexpr QColor HolidayRed{255, 0, 0};
inline constexpr QColor TodayGreen{0, 128, 0};

// The colour of a day's mark.
constexpr QColor DayColor(DayMark mark)
{
    switch (mark) {
    case DayMark::Sunday: return SundayBlue;
    case DayMark::Holiday: return HolidayRed;
    case DayMark::Today: return TodayGreen;
    case DayMark::Plain: break;
    }
    return PlainDayWhite;
}
