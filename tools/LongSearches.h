#pragma once

// How kiv-render lives with a minimal-forms search that takes long: its time
// limit, its progress line on a terminal, and SIGINT and SIGTERM, which stop
// it as the time limit does.

#include "minimise/MinimalForms.h"

#include <optional>
#include <string>

// Catches SIGINT and SIGTERM. During a search the first one stops it (the
// best form found is written, not proven minimal); a second one, or one
// outside a search, ends the program at once, as the signal would.
void CatchStopSignals();
// The signal that stopped a search, 0 for none; the exit status is then
// 128 + it.
int CaughtStopSignal();

// The options of every search of one run: the time limit (any number of
// variables; without it, up to MaxAlwaysExactVarCount variables the search
// is exact and past them it has its usual bound), the signals' flag and, when
// standard error is a terminal, the progress line.
MinimalFormsOptionsT SearchOptions(std::optional<double> timeLimitSeconds);

// While one lives, a search runs: a signal stops it rather than the program,
// and the progress line is cleared at its end.
class SearchScopeT {
public:
    SearchScopeT();
    ~SearchScopeT();
    SearchScopeT(const SearchScopeT &) = delete;
    SearchScopeT &operator=(const SearchScopeT &) = delete;
};

// What standard error says of forms not proven minimal: the reason, and
// what stopped them.
std::string NotProvenMessage(const MinimalFormsT &forms);
