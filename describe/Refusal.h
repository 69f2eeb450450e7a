#pragma once

#include <cstdint>
#include <string>

// "NAME needs at most MAX variables; this table has N."
std::string TooManyVariablesText(const std::string &name, int32_t max, int32_t n);
