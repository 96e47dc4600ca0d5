// Texts from outside as messages show them: escaped where they are not printable UTF-8.
#include "Quoting.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// The code point of a well-formed UTF-8 character of `length` bytes.
char32_t CodePoint(std::string_view text, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
    if (length == 1)
        return byte(0);
    char32_t point = byte(0) & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (byte(i) & 0x3Fu);
    return point;
}

// Format characters that change how text around them reads without showing themselves: the bidi
// marks, embeddings, overrides and isolates (a subject can be made to read backwards), the
// zero-width ones, the invisible operators and the byte order mark.
bool IsFormatControl(char32_t c)
{
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

// The length of the printable character at the start of `text`: well-formed UTF-8 that is no
// C0 or C1 control (U+0080..U+009F, which some terminals obey), no DEL and no format control;
// 0 for none.
std::size_t PrintableLength(std::string_view text)
{
    const std::size_t length = WellFormedCharLength(text);
    if (length == 0)
        return 0;
    const char32_t c = CodePoint(text, length);
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || IsFormatControl(c) ? 0 : length;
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
void AppendJoinedCsv(std::string& line, const Fields& fields)
{
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)  // a separator before every field but the first, empty fields too
            line += ',';
        first = false;
        AppendCsvField(line, field);
    }
    line += "\r\n";
}

template <typename Fields>
std::string JoinedCsv(const Fields& fields)
{
    std::string line;
    line.reserve(64);  // a holiday's line fits
    AppendJoinedCsv(line, fields);
    return line;
}

}  // namespace

std::string CsvLine(std::initializer_list<std::string_view> fields) { return JoinedCsv(fields); }

std::string CsvLine(const std::vector<std::string>& fields) { return JoinedCsv(fields); }

void AppendCsvLine(std::string& line, std::initializer_list<std::string_view> fields) { AppendJoinedCsv(line, fields); }
