#pragma once

#include "minimise/Implicant.h"
#include "reference/MinimiseSupport.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <string>
#include <vector>

// "0-10": X1 negated, X2 absent, X3 plain, X4 negated; glued 0.
inline ImplicantT ParseImplicant(const std::string &text)
{
    ImplicantT implicant;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto bit = static_cast<uint8_t>(0x80u >> i);
        if (text[i] == '-')
            continue;
        implicant.mask |= bit;
        if (text[i] == '1')
            implicant.value |= bit;
    }
    implicant.count = static_cast<int8_t>(BitCount(implicant.mask));
    return implicant;
}

// Members of a list over n variables, separated by spaces.
inline std::string ListText(const ImpListT &list, int32_t n)
{
    std::string text;
    for (const ImplicantT &member : list) {
        if (!text.empty())
            text += ' ';
        text += ImplicantText(member, n);
    }
    return text;
}

// A list of the implicants written as "00- 0-0 ...".
inline ImpListT ListOf(const std::string &texts)
{
    ImpListT list;
    size_t start = 0;
    while (start < texts.size()) {
        size_t end = texts.find(' ', start);
        if (end == std::string::npos)
            end = texts.size();
        if (end > start)
            list.Append(ParseImplicant(texts.substr(start, end - start)));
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
