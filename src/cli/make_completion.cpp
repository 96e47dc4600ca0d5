// Writes festivos' bash completion, made from its command table, to the file named.
#include "Commands.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 1;
    const std::string script = CompletionScript();
    const bool written = std::fputs(script.c_str(), out) >= 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
