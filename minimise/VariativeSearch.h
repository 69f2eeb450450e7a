#pragma once

#include "minimise/Implicant.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The shortest terms of a product of sums of primes, multiplied out one choice of
// a prime per row, the choice for an earlier row changing more slowly, primes of
// a row in their order; a choice with a variable both plain and negated gives no
// term, equal terms are all kept.
//
// The product itself is never built: it can run to millions of terms. A partial
// product is nothing but its (mask, value) pair, at most 3^8 of them per row, so
// the fewest literals that any completion reaches from a row and pair is
// memoised. The walk then enters only choices that can still reach the overall
// minimum, and so never meets a dead end.
class VariativeSearchT {
public:
    // What MinSize gives when the product holds no term.
    static constexpr int32_t NoTerm = 9;

    // sums[t]: the primes that cover row t, in their list order.
    explicit VariativeSearchT(std::vector<std::vector<ImplicantT>> sums);

    // Fewest literals of a term of the product, or NoTerm.
    int32_t MinSize();
    // How many terms of MinSize literals the product holds, repeats included;
    // saturates at UINT64_MAX.
    uint64_t TermCount();
    // The work AppendTerms would do, known without doing it: one step for each
    // prime it looks at on its way down the product and one for each term it
    // appends; saturates at UINT64_MAX. It costs what TermCount costs, the
    // memoised states, at most the rows times 3^8 of them; AppendTerms grows
    // with the terms instead, so a caller asks for this first.
    uint64_t WalkSteps();
    // Appends those terms to list in product order, glued 0. It appends TermCount
    // implicants and takes WalkSteps steps, so ask for those first.
    void AppendTerms(ImpListT &list);

private:
    // From one row and partial product to the end of the product.
    struct CompletionsT {
        uint64_t terms = 0;
        uint64_t steps = 0;
    };

    uint8_t Best(size_t row, uint8_t mask, uint8_t value);
    CompletionsT Completions(size_t row, uint8_t mask, uint8_t value);
    void Walk(size_t row, uint8_t mask, uint8_t value, uint8_t target, ImpListT &list);
    // Calls visit(childMask, childValue) for each prime of `row`, in list order,
    // that does not conflict with the partial product and whose choice can
    // still reach `target` literals.
    template <typename VisitT>
    void ForEachChoiceReaching(size_t row, uint8_t mask, uint8_t value, uint8_t target, VisitT &&visit);

    std::vector<std::vector<ImplicantT>> sums;
    // Per row, made when the search first reaches it: the best of each of the
    // 3^8 states, 0xFF until known.
    std::vector<std::unique_ptr<uint8_t[]>> best;
    std::unordered_map<uint32_t, CompletionsT> completions;
};
