/*
 * Words the reasons why a presentation does not apply to a table, from its name, a variable limit
 * or the table's count of don't-cares.
 */
#include "describe/Refusal.h"

#include "table/TruthTable.h"

std::string TooManyVariablesText(const std::string &name, int32_t max, int32_t n)
{
    return name + " needs at most " + std::to_string(max) + " variables; this table has " + std::to_string(n) + ".";
}

std::string AtMostVariablesText(const std::string &name, int32_t max)
{
    return name + ": at most " + std::to_string(max) + " variables";
}

std::string RefusalT::Sentence() const
{
    if (reason.empty())
        return {};
    std::string sentence = reason;
    // Only an ASCII small letter is raised: "the table has no formula" gains its capital, while a
    // reason that begins with a presentation's name stays as it is.
    if (sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + (cause.empty() ? "" : ": " + cause) + ".";
}

RefusalT DontCareRefusal(const std::string &name, const TruthTableT &table)
{
    if (!table.HasDontCares())
        return {};
    const int64_t count = table.DontCareCount();
    return {name + " needs every value; this table has " + std::to_string(count) +
                (count == 1 ? " don't-care" : " don't-cares"),
            ""};
}
