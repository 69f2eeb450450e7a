#pragma once

#include "minimise/MinimalForms.h"

#include <cstdint>
#include <vector>

class TruthTableT;

// What the presentations derive from a table and then ask for again: the
// drawing, its check and its text want the same minimal forms one after the
// other, past eight variables their search has a time bound, and a person may
// stop any search, so a second search could end elsewhere. The owner (the
// window's table document, or one run of kiv-render) keeps one of these and
// hands it to every draw, write and check of its table. The forms of each kind
// are kept with the function column they were found for and given again for a
// table with the same column.
class DerivedResultsT {
public:
    // Needs 1 <= N <= MaxPrimeCubeVarCount; searches when nothing is kept.
    const MinimalFormsT &MinimalForms(const TruthTableT &table, bool termValue);
    // Whether MinimalForms has the forms of this table, without a search.
    bool HasMinimalForms(const TruthTableT &table, bool termValue) const;
    // Keeps forms that FindMinimalForms found for a table with this one's
    // function (on another thread, say) as MinimalForms' answer.
    void KeepMinimalForms(const TruthTableT &table, bool termValue, MinimalFormsT forms);

private:
    struct KeptT {
        int32_t varCount = 0;
        std::vector<uint64_t> column;
        MinimalFormsT forms;
    };

    KeptT kept[2];
};
