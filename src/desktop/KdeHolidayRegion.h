// KDE's holiday region of Colombia (co_es) as the engine's rules: a plan2 file that KDE Plasma's
// clock reads from the user's data folder instead of its own copy.
#pragma once

#include <string>
#include <string_view>

// Where KDE's holiday library looks for a user's region file, below the XDG data folder. The folder
// keeps its "kf5" under KDE Frameworks 6 too.
inline constexpr std::string_view KdeRegionFolder = "kf5/libkholidays/plan2";
inline constexpr std::string_view KdeRegionFileName = "holiday_co_es";

// The line that says a region file is Ostaril's: files without it are never touched.
inline constexpr std::string_view KdeRegionMark = "# Festivos de Colombia escritos por Ostaril";

// The whole file: a header with the mark, then one line per holiday rule, each a rule for every
// year (the Monday rule from the year it starts, a holiday from its first year).
std::string KdeRegionText();
