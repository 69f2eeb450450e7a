#pragma once

#include "analysis/PostClasses.h"
#include "analysis/Zhegalkin.h"
#include "minimise/MinimalForms.h"

#include <cstdint>
#include <utility>
#include <vector>

class TruthTableT;

// A table's Zhegalkin polynomial: its coefficients and their counts.
struct ZhegalkinT {
    std::vector<uint64_t> coefficients;
    MonomialCountsT counts;
};

// What the presentations derive from a table and then ask for again: the
// drawing, its check and its text want the same minimal forms one after the
// other, past eight variables their search has a time bound, and a person may
// stop any search, so a second search could end elsewhere. The owner (the
// window's table document, or one run of kiv-render) keeps one of these and
// hands it to every draw, write and check of its table. The forms of each kind
// are kept with the function column they were found for, don't-cares
// included, and given again for a table with the same column.
class DerivedResultsT {
public:
    // Needs 1 <= N <= MaxPrimeCubeVarCount; searches when nothing is kept,
    // with the options set here (their bounds, stop and progress).
    const MinimalFormsT &MinimalForms(const TruthTableT &table, bool termValue);
    void SetSearchOptions(MinimalFormsOptionsT options) { searchOptions = std::move(options); }
    // Whether MinimalForms has the forms of this table, without a search.
    bool HasMinimalForms(const TruthTableT &table, bool termValue) const;
    // Keeps forms that FindMinimalForms found for a table with this one's
    // function (on another thread, say) as MinimalForms' answer.
    void KeepMinimalForms(const TruthTableT &table, bool termValue, MinimalFormsT forms);

    // The Zhegalkin polynomial of a table of 1..30 variables. Kept for the same
    // column up to KeptZhegalkinVarCount variables; past it, where the key
    // alone would cost as much as the table, found again at every ask (a
    // fifth of a second at 30 variables).
    static constexpr int32_t KeptZhegalkinVarCount = 20;
    const ZhegalkinT &Zhegalkin(const TruthTableT &table);
    // Post's classes, the dummy variables and the counts, from the same
    // polynomial, kept as it is.
    const PostClassesT &PostClasses(const TruthTableT &table);

private:
    struct KeptT {
        int32_t varCount = 0;
        std::vector<uint64_t> column;
        MinimalFormsT forms;
    };

    KeptT kept[2];
    MinimalFormsOptionsT searchOptions;
    int32_t zhegalkinVarCount = 0;
    std::vector<uint64_t> zhegalkinColumn;
    ZhegalkinT zhegalkin;
    bool postClassesKept = false;
    PostClassesT postClasses;
};
