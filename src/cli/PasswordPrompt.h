// A password asked on the user's terminal without echo.
#pragma once

#include <optional>
#include <string>

// `prompt` written on the controlling terminal, a line read from it with echo off (and put back
// however the read ends); nothing where there is no terminal.
[[nodiscard]] std::optional<std::string> ReadWithoutEcho(const std::string& prompt);
