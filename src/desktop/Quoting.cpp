// Texts from outside as messages show them: escaped where they are not printable UTF-8.
#include "Quoting.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// The length of the printable character at the start of `text`: well-formed UTF-8 that is no
// C0 or C1 control (U+0080..U+009F, which some terminals obey) and no DEL; 0 for none.
std::size_t PrintableLength(std::string_view text)
{
    const std::size_t length = WellFormedCharLength(text);
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    const bool c1Control = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    return c1Control || (length == 1 && (lead < 0x20 || lead == 0x7F)) ? 0 : length;
}

}  // namespace

std::string Quoted(std::string_view text) { return "«" + Escaped(text) + "»"; }

bool IsPrintableUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (const unsigned char c = static_cast<unsigned char>(text[i]); c >= 0x20 && c < 0x7F) {
            ++i;  // printable ASCII, most of any text
            continue;
        }
        const std::size_t length = PrintableLength(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Escaped(std::string_view text)
{
    std::string shown;
    AppendEscaped(shown, text);
    return shown;
}

void AppendEscaped(std::string& shown, std::string_view text)
{
    if (IsPrintableUtf8(text)) {  // the common case, copied whole
        shown += text;
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = PrintableLength(text.substr(i)); length > 0) {
            shown += text.substr(i, length);
            i += length;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += c == '\n' ? "\\n" : c == '\t' ? "\\t" : escaped;
        ++i;
    }
}

namespace {

// A CSV field, quoted where it holds a comma, a quote or a line break (RFC 4180), after `line`.
void AppendCsvField(std::string& line, std::string_view text)
{
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        line += text;
        return;
    }
    line += '"';
    for (char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

template <typename Fields>
std::string JoinedCsv(const Fields& fields)
{
    std::string line;
    line.reserve(64);  // a holiday's line fits
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)  // a separator before every field but the first, empty fields too
            line += ',';
        first = false;
        AppendCsvField(line, field);
    }
    line += "\r\n";
    return line;
}

}  // namespace

std::string CsvLine(std::initializer_list<std::string_view> fields) { return JoinedCsv(fields); }

std::string CsvLine(const std::vector<std::string>& fields) { return JoinedCsv(fields); }
