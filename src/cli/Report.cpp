// Telling what a change on the desktop did.
#include "Report.h"

#include <cstdio>

int Report(const Outcome& outcome)
{
    if (!outcome.ok) {
        std::fflush(stdout);
        std::fprintf(stderr, "festivos: %s\n", outcome.message.c_str());
        return 2;
    }
    if (!outcome.message.empty())
        std::printf("%s\n", outcome.message.c_str());
    if (!outcome.notice.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "festivos: %s\n", outcome.notice.c_str());
    }
    return 0;
}
