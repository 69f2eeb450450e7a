#pragma once

#include "minimise/Cube.h"
#include "reference/MinimiseSupport.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <string>
#include <vector>

// "0-10" over X1..X4: X1 negated, X2 absent, X3 plain, X4 negated (as values
// of the cube); as many variables as characters.
inline CubeT ParseImplicant(const std::string &text)
{
    const auto n = static_cast<int32_t>(text.size());
    CubeT cube;
    for (int32_t k = 1; k <= n; ++k) {
        const auto bit = static_cast<uint16_t>(1u << (n - k));
        if (text[k - 1] == '-')
            continue;
        cube.care |= bit;
        if (text[k - 1] == '1')
            cube.value |= bit;
    }
    return cube;
}

// X1..Xn as characters: '1' plain, '0' negated, '-' absent (as values of the
// cube); ParseImplicant reads it back.
inline std::string CubeText(const CubeT &cube, int32_t n)
{
    std::string text;
    for (int32_t k = 1; k <= n; ++k) {
        const auto bit = static_cast<uint16_t>(1u << (n - k));
        text += !(cube.care & bit) ? '-' : (cube.value & bit) ? '1' : '0';
    }
    return text;
}

// Members of a list over n variables, separated by spaces.
inline std::string ListText(const std::vector<CubeT> &list, int32_t n)
{
    std::string text;
    for (const CubeT &member : list) {
        if (!text.empty())
            text += ' ';
        text += CubeText(member, n);
    }
    return text;
}

// A list of the implicants written as "00- 0-0 ...".
inline std::vector<CubeT> ListOf(const std::string &texts)
{
    std::vector<CubeT> list;
    size_t start = 0;
    while (start < texts.size()) {
        size_t end = texts.find(' ', start);
        if (end == std::string::npos)
            end = texts.size();
        if (end > start)
            list.push_back(ParseImplicant(texts.substr(start, end - start)));
        start = end + 1;
    }
    return list;
}

inline TruthTableT TableOf(int32_t n, const std::vector<int64_t> &ones)
{
    TruthTableT table;
    table.Reset(n);
    for (int64_t row : ones)
        table.SetValue(row, true);
    return table;
}
