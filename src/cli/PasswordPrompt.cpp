// The password prompt: the terminal's echo turned off for one line, on the terminal itself, so that
// neither standard output nor a pipe ever holds what was typed.
#include "PasswordPrompt.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

std::optional<std::string> ReadWithoutEcho(const std::string& prompt)
{
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0)
        return std::nullopt;
    termios before{};
    if (tcgetattr(tty, &before) != 0) {
        close(tty);
        return std::nullopt;
    }
    termios quiet = before;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ICANON;
    tcsetattr(tty, TCSAFLUSH, &quiet);
    (void)!write(tty, prompt.data(), prompt.size());
    std::string line;
    char c = 0;
    while (read(tty, &c, 1) == 1 && c != '\n' && c != '\r')
        line += c;
    tcsetattr(tty, TCSAFLUSH, &before);
    (void)!write(tty, "\n", 1);
    close(tty);
    return line;
}
