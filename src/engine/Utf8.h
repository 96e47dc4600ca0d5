// UTF-8 text by characters: counting them, cutting a text after so many, telling a well-formed one.
#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 text by characters (code points): a byte 10xxxxxx continues a character, any other
// starts one.
constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

constexpr std::size_t CharCount(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += !IsContinuationByte(c);
    return n;
}

// The bytes of the character that `text` starts with: its first byte and the continuation bytes
// after it; 0 for an empty text.
constexpr std::size_t FirstCharLength(std::string_view text)
{
    std::size_t length = text.empty() ? 0 : 1;
    while (length < text.size() && IsContinuationByte(text[length]))
        ++length;
    return length;
}

// The first `count` characters of a UTF-8 text; all of it when it has no more.
constexpr std::string_view FirstChars(std::string_view text, std::size_t count)
{
    std::size_t chars = 0, end = 0;
    for (; end < text.size(); ++end)  // the byte where character number `count` starts
        if (!IsContinuationByte(text[end]) && chars++ == count)
            break;
    return text.substr(0, end);
}

// The length of the well-formed UTF-8 character at the start of `text` (RFC 3629: no overlong
// form, no surrogate, nothing beyond U+10FFFF), or 0 when it starts with none.
constexpr std::size_t WellFormedCharLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuationByte(text[i]))
            return 0;
    const bool overlong = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90);
    const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
    const bool beyondUnicode = lead == 0xF4 && byte(1) >= 0x90;
    return overlong || surrogate || beyondUnicode ? 0 : length;
}
