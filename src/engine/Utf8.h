// UTF-8 text by characters: counting them and cutting a text after so many.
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

// The first `count` characters of a UTF-8 text; all of it when it has no more.
constexpr std::string_view FirstChars(std::string_view text, std::size_t count)
{
    std::size_t chars = 0, end = 0;
    for (; end < text.size(); ++end)  // the byte where character number `count` starts
        if (!IsContinuationByte(text[end]) && chars++ == count)
            break;
    return text.substr(0, end);
}
