#pragma once

#include <optional>
#include <string_view>

// The connectives a formula is drawn and written with.
enum class SignT { Conj, Disj, Equiv, Implic, Plus, Pirs, Shefer };

// The name of a sign's picture file in Signs/, without ".bmp".
const char *SignName(SignT sign);
// The sign of that name; none when no sign is called so.
std::optional<SignT> SignOfName(std::string_view name);
