/*
 * Turns signs into names and back; the way back compares against SignName for each sign, so the
 * spellings stand in one place.
 */
#include "describe/Sign.h"

const char *SignName(SignT sign)
{
    switch (sign) {
    case SignT::Conj: return "Conj";
    case SignT::Disj: return "Disj";
    case SignT::Equiv: return "Equiv";
    case SignT::Implic: return "Implic";
    case SignT::Plus: return "Plus";
    case SignT::Pirs: return "Pirs";
    case SignT::Shefer: return "Shefer";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::optional<SignT> SignOfName(std::string_view name)
{
    for (SignT sign : {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic, SignT::Plus, SignT::Pirs, SignT::Shefer})
        if (name == SignName(sign))
            return sign;
    return std::nullopt;
}
