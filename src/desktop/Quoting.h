// Texts from outside (arguments, paths, file lines) as messages show them: on one line, never
// driving the terminal.
#pragma once

#include <string>
#include <string_view>

// A text as messages show it (an argument, a path): in «», with control characters and bytes that
// are not UTF-8 written as \n, \t or \xHH, so that it never drives the terminal.
[[nodiscard]] std::string Quoted(std::string_view text);

// The same without the «»: a file's name at the head of a message ("cierres.txt:3: ...").
[[nodiscard]] std::string Escaped(std::string_view text);
void AppendEscaped(std::string& shown, std::string_view text);  // the same, added to `shown`

// Whether a text is well-formed UTF-8 without controls: no C0 (tab and newline included), DEL or C1.
[[nodiscard]] bool IsPrintableUtf8(std::string_view text);
