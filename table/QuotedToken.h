#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a message shows what came from a file or was typed, so that no byte of
// it acts on a terminal and no token makes a line of kilobytes.

// At most this many characters of a token are shown.
constexpr size_t MaxQuotedChars = 40;

// The token with each control byte written as \x1b (a NUL as \x00), '"' and
// '\' after a '\', a C1 control and a byte that is no UTF-8 as their \x bytes
// too, cut after MaxQuotedChars characters with "..." for the rest.
std::string EscapedToken(std::string_view token);
// The same in double quotes: "\x1b[2J".
std::string QuotedToken(std::string_view token);
