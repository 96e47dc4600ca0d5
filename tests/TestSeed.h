// The seed of a test's random cases: its own, or the one OSTARIL_RANDOM_SEED replays; told either way.
#pragma once

#include <QString>

#include <cstdio>

inline quint32 TestSeed(const char* test, quint32 usual)
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("OSTARIL_RANDOM_SEED").toUInt(&given);
    const quint32 used = given ? seed : usual;
    std::fprintf(stderr, "%s: seed %u; replay it with OSTARIL_RANDOM_SEED=%u\n", test, used, used);
    return used;
}
