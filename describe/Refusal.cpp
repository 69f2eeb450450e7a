#include "describe/Refusal.h"

std::string TooManyVariablesText(const std::string &name, int32_t max, int32_t n)
{
    return name + " needs at most " + std::to_string(max) + " variables; this table has " + std::to_string(n) + ".";
}
