#pragma once

#include <cstdint>
#include <string>

class TruthTableT;

// "NAME needs at most MAX variables; this table has N."
std::string TooManyVariablesText(const std::string &name, int32_t max, int32_t n);
// "NAME: at most MAX variables", where the window says why an item is off.
std::string AtMostVariablesText(const std::string &name, int32_t max);

// Why a presentation does not apply to a table at all, so that the window
// disables its item and kiv-render declines it: what is missing, as
// kiv-render says it after its name ("the table has no formula"), and how a
// table comes to be so, which the window adds ("it was read from a file or
// edited since"). Without a reason the presentation applies.
struct RefusalT {
    std::string reason;
    std::string cause;

    bool Refuses() const { return !reason.empty(); }
    // The reason and the cause as a sentence: "The table has no formula: it
    // was read from a file or edited since."
    std::string Sentence() const;
};

// For a presentation that needs every value: none for a table without
// don't-cares, else "NAME needs every value; this table has 6 don't-cares".
RefusalT DontCareRefusal(const std::string &name, const TruthTableT &table);
