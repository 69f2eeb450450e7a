#include "describe/Refusal.h"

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
    if (sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + (cause.empty() ? "" : ": " + cause) + ".";
}
