#pragma once

#include "minimise/Cube.h"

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
// product is nothing but its cube, at most 3^N of them per row, so the fewest
// literals that any completion reaches from a row and cube is memoised. The walk
// then enters only choices that can still reach the overall minimum, and so
// never meets a dead end.
class VariativeSearchT {
public:
    // What MinSize gives when the product holds no term.
    static constexpr int32_t NoTerm = 17;

    // sums[t]: the primes that cover row t, in their list order; cubes of at
    // most varCount (<= 16) variables.
    VariativeSearchT(int32_t varCount, std::vector<std::vector<CubeT>> sums);

    // Fewest literals of a term of the product, or NoTerm.
    int32_t MinSize();
    // How many terms of MinSize literals the product holds, repeats included;
    // saturates at UINT64_MAX.
    uint64_t TermCount();
    // The work AppendTerms would do, known without doing it: one step for each
    // prime it looks at on its way down the product and one for each term it
    // appends; saturates at UINT64_MAX. It costs what TermCount costs, the
    // memoised states, at most the rows times 3^N of them; AppendTerms grows
    // with the terms instead, so a caller asks for this first.
    uint64_t WalkSteps();
    // Appends those terms to list in product order. It appends TermCount cubes
    // and takes WalkSteps steps, so ask for those first.
    void AppendTerms(std::vector<CubeT> &list);

private:
    // From one row and partial product to the end of the product.
    struct CompletionsT {
        uint64_t terms = 0;
        uint64_t steps = 0;
    };

    uint8_t Best(size_t row, CubeT partial);
    uint8_t &BestMemo(size_t row, CubeT partial);
    CompletionsT Completions(size_t row, CubeT partial);
    void Walk(size_t row, CubeT partial, uint8_t target, std::vector<CubeT> &list);
    // Calls visit(child) for each prime of `row`, in list order, that does not
    // conflict with the partial product and whose choice can still reach
    // `target` literals; child is the partial product with the prime.
    template <typename VisitT> void ForEachChoiceReaching(size_t row, CubeT partial, uint8_t target, VisitT &&visit);

    std::vector<std::vector<CubeT>> sums;
    // Up to eight variables, per row, made when the search first reaches it:
    // the best of each of the 3^8 states, 0xFF until known. Past eight a row
    // would need 3^N bytes; the states met are kept by row and cube instead.
    bool denseMemo;
    std::vector<std::unique_ptr<uint8_t[]>> best;
    std::unordered_map<uint64_t, uint8_t> bestByState;
    std::unordered_map<uint64_t, CompletionsT> completions;
};
