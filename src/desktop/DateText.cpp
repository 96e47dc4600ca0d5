// Dates, years and numbers from text: digits only where a date or a year is asked for.
#include "DateText.h"

#include <array>
#include <charconv>

std::string YearsCovered() { return std::to_string(FirstYear) + " a " + std::to_string(LastYear); }

std::string DateForms() { return "se aceptan fechas como 2026-12-15 o 15/12/2026, de los años " + YearsCovered(); }

std::optional<long> ParseNumber(const std::string& text)
{
    long value = 0;
    const char* begin = text.data() + (text.size() > 1 && text[0] == '+');
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest != end || begin == end)
        return std::nullopt;
    return value;
}

std::optional<int> YearOf(const std::string& text)
{
    const std::optional<long> year = ParseNumber(text);
    if (!year || text[0] == '-' || text[0] == '+' || *year < FirstYear || *year > LastYear)
        return std::nullopt;
    return int(*year);
}

namespace {

// Splits "a<sep>b<sep>c" into three numbers of digits only.
std::optional<std::array<long, 3>> ThreeNumbers(const std::string& text, char separator)
{
    std::array<long, 3> parts{};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find(separator, start) : text.size();
        if (end == std::string::npos || end == start || end - start > 4)
            return std::nullopt;
        const std::string part = text.substr(start, end - start);
        const std::optional<long> value = part[0] == '-' || part[0] == '+' ? std::nullopt : ParseNumber(part);
        if (!value)
            return std::nullopt;
        parts[std::size_t(i)] = *value;
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::pair<int, int>> YearsOf(const std::string& text)
{
    const std::size_t colon = text.find(':');
    const std::optional<int> first = YearOf(text.substr(0, colon));
    const std::optional<int> last = colon == std::string::npos ? first : YearOf(text.substr(colon + 1));
    return first && last ? std::optional(std::pair(*first, *last)) : std::nullopt;
}

std::optional<CivilDate> DateOf(const std::string& text)
{
    const bool iso = text.find('-') != std::string::npos;
    const std::optional<std::array<long, 3>> parts = ThreeNumbers(text, iso ? '-' : '/');
    if (!parts)
        return std::nullopt;
    const auto [a, b, c] = *parts;
    const CivilDate date = iso ? CivilDate{int(a), int(b), int(c)} : CivilDate{int(c), int(b), int(a)};
    return IsValidDate(date) ? std::optional(date) : std::nullopt;
}
