// The choices a festivos command line makes, shared by the requests and the writers that answer them.
#pragma once

// The format of an answer.
enum class Format { Text, Csv, Json, Ics, Pdf };

// The paper a year sheet is laid out on.
enum class SheetPaper { Letter, A4 };

// When to colour a month grid: auto colours a terminal, unless NO_COLOR is set or TERM is dumb.
enum class ColourChoice { Auto, Always, Never };

// The months shown: one, three side by side (the month before, the month, the month after), or a
// year in rows of three.
enum class MonthsShown { One, Three, Year };
