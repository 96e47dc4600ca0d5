// "festivos mes": months as a terminal shows them, in the geometry of cal, with their holidays.
#pragma once

#include "Dates.h"

#include <string>
#include <vector>

// When to colour the grid: auto colours a terminal, unless NO_COLOR is set or TERM is dumb.
enum class ColourChoice { Auto, Always, Never };

// Whether the grid is coloured on standard output.
bool UseColour(ColourChoice choice);

// The months shown: one, three side by side (the month before, the month, the month after), or a
// year in rows of three.
enum class MonthsShown { One, Three, Year };

// The first days of the months shown, in order.
std::vector<CivilDate> MonthsOf(int year, int month, MonthsShown shown);

// The grid of the months and, under it, their holidays one a line as the list writes them. Each
// month is a block 20 columns wide: its title centred, "do lu ma mi ju vi sá", each day right-
// aligned in two columns, one space between days, two between blocks. With colour, holidays are
// red, Sundays blue and `today` in reverse video. `month` is the one asked for (of a year: any).
std::string MonthsText(int year, int month, MonthsShown shown, CivilDate today, bool colour);
