// Texts from outside (arguments, paths, file lines) as messages show them: on one line, never
// driving the terminal; and texts as CSV fields.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A text as messages show it (an argument, a path): in «», with control characters and bytes that
// are not UTF-8 written as \n, \t or \xHH, so that it never drives the terminal.
[[nodiscard]] std::string Quoted(std::string_view text);

// The same without the «»: a file's name at the head of a message ("cierres.txt:3: ...").
[[nodiscard]] std::string Escaped(std::string_view text);
void AppendEscaped(std::string& shown, std::string_view text);  // the same, added to `shown`

// Whether a text is well-formed UTF-8 without controls: no C0 (tab and newline included), DEL, C1,
// nor a format control (bidi marks and overrides, zero-width characters, the byte order mark).
[[nodiscard]] bool IsPrintableUtf8(std::string_view text);

// A CSV line of fields, each quoted where it holds a comma, a quote or a line break (RFC 4180),
// ended by CRLF.
[[nodiscard]] std::string CsvLine(std::initializer_list<std::string_view> fields);
[[nodiscard]] std::string CsvLine(const std::vector<std::string>& fields);
void AppendCsvLine(std::string& line, std::initializer_list<std::string_view> fields);
