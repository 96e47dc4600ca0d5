// Finding entries in the register: a text matched ignoring case and accents, an office, a range of
// deadlines; the one rule every list (festivos' and the window's) keeps its entries by.
#pragma once

#include "Dates.h"

#include <optional>
#include <string>
#include <string_view>

// A text as searches compare it: ASCII capitals and the Latin letters with accents of Spanish and
// its neighbours (Á, é, ü, ñ, ç…) as their plain small letters; every other character as it is.
[[nodiscard]] std::string FoldedForSearch(std::string_view text);

// What a list keeps: entries whose subject, case number, office, note or responsible hold `text`, whose office
// holds `office` (both folded, empty for any), whose shown deadline is from `from` to `until`.
class DeadlineSearch {
public:
    DeadlineSearch() = default;
    DeadlineSearch(std::string_view text, std::string_view office, std::optional<CivilDate> from,
                   std::optional<CivilDate> until);

    [[nodiscard]] bool keeps(std::string_view subject, std::string_view caseNumber, std::string_view office,
                             std::string_view note, std::string_view responsible, CivilDate shownDue) const;
    [[nodiscard]] bool keepsAll() const { return text_.empty() && office_.empty() && !from_ && !until_; }

    // What the texts keep, for a reader of what was kept: "Solo los que contienen «juzgado 3», del
    // despacho «laboral»"; empty where they keep any.
    [[nodiscard]] std::string textsDescribed() const;

private:
    std::string text_, office_;  // folded
    std::string shownText_, shownOffice_;  // as given
    std::optional<CivilDate> from_, until_;
};
