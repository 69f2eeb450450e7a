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
