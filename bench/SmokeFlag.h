#pragma once

#include <algorithm>
#include <cstring>

// "--smoke" asks a benchmark program for its short run, which scripts/test
// makes to see that the program still builds and runs: every part of it once,
// on little data, its figures meaning nothing. Takes the flag out of argv, as
// Google Benchmark refuses flags it does not know.
inline bool TakeSmokeFlag(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            return true;
        }
    }
    return false;
}

// The value of a flag "--name=VALUE" given as `prefix` "--name=", taken out of
// argv as the smoke flag is; null when it is not there.
inline const char *TakeFlagValue(int &argc, char **argv, const char *prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            const char *value = argv[i] + std::strlen(prefix);
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            return value;
        }
    }
    return nullptr;
}
