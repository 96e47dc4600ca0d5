// Searches in the register: texts folded for comparison and the entries a search keeps.
#include "DeadlineSearch.h"

#include <array>

namespace {

// The plain small letter of each character U+00C0..U+00FF (UTF-8 C3 80..C3 BF); 0 keeps it as is
// (×, ÷, Æ, Ð, Ø, Þ, ß and their small forms).
constexpr std::array<char, 64> LatinPlain{
    'a', 'a', 'a', 'a', 'a', 'a', 0, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // À..Ï
    0, 'n', 'o', 'o', 'o', 'o', 'o', 0, 0, 'u', 'u', 'u', 'u', 'y', 0, 0,          // Ð..ß
    'a', 'a', 'a', 'a', 'a', 'a', 0, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // à..ï
    0, 'n', 'o', 'o', 'o', 'o', 'o', 0, 0, 'u', 'u', 'u', 'u', 'y', 0, 'y',        // ð..ÿ
};

}  // namespace

// Goes byte by byte over UTF-8 and never lengthens the text: "Ábaco" starts with C3 81, 81 & 3F
// gives index 1, and the two bytes become one 'a'.
std::string FoldedForSearch(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A C3 that ends the text or lacks a continuation byte is copied as it is; the mask then
        // keeps the index within the table's 64 places.
        if (byte == 0xC3 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            if (const char plain = LatinPlain[static_cast<unsigned char>(text[i + 1]) & 0x3F]) {
                folded += plain;
                ++i;
                continue;
            }
        }
        // A letter the table keeps passes here one byte per turn, unchanged, since its bytes are
        // above 'Z'.
        folded += byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : text[i];
    }
    return folded;
}

// Folds both texts once, so that keeps() folds only the entry's fields.
DeadlineSearch::DeadlineSearch(std::string_view text, std::string_view office, std::optional<CivilDate> from,
                               std::optional<CivilDate> until)
    : text_(FoldedForSearch(text)), office_(FoldedForSearch(office)), shownText_(text), shownOffice_(office), from_(from),
      until_(until)
{
}

// The dates are left out, so a search by dates alone gives an empty text too; with only an office
// it reads "Solo los del despacho «laboral»".
std::string DeadlineSearch::textsDescribed() const
{
    std::string text;
    if (!text_.empty())
        text = "que contienen «" + shownText_ + "»";
    if (!office_.empty())
        text += (text.empty() ? "" : ", ") + std::string("del despacho «") + shownOffice_ + "»";
    return text.empty() ? text : "Solo los " + text;
}

bool DeadlineSearch::keeps(std::string_view subject, std::string_view caseNumber, std::string_view office,
                           std::string_view note, std::string_view responsible, CivilDate shownDue) const
{
    // Both ends are included, and dates are compared before any text is folded.
    if ((from_ && shownDue < *from_) || (until_ && *until_ < shownDue))
        return false;
    const auto holds = [](std::string_view where, const std::string& what) {
        return what.empty() || FoldedForSearch(where).find(what) != std::string::npos;
    };
    if (!holds(office, office_))
        return false;
    // One field must hold the whole text: words split between subject and note do not match.
    return text_.empty() || holds(subject, text_) || holds(caseNumber, text_) || holds(office, text_) ||
           holds(note, text_) || holds(responsible, text_);
}
