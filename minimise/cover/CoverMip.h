#pragma once

#include "minimise/CoverSearch.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace cover {

// The least cost found by a MIP solver (CBC, with its cuts and strong
// branching) on a thread of its own, beside the search: on the hardest
// problems its cuts lift the bound where the search's Lagrangian bound stays
// below the least cost, and it proves in seconds what the search takes
// minutes for. Whichever proves first gives the least cost.
class CoverMipT {
public:
    // The problem must outlive the solve.
    explicit CoverMipT(const CoverProblemT &problem);
    // Asks the solver to stop and waits for it.
    ~CoverMipT();
    CoverMipT(const CoverMipT &) = delete;
    CoverMipT &operator=(const CoverMipT &) = delete;

    // Starts the solve, once; `bestKnown` is the cost of a cover known, which
    // the solver need not find again: it looks for cheaper ones only. It
    // gives up after `seconds`, if given.
    void Start(int64_t bestKnown, std::optional<double> seconds);
    bool Started() const { return worker.joinable(); }
    // Asks the solve to stop; it ends soon after, as the solver lets it.
    void Stop() { quit = true; }
    // Waits for the solve to end; at once when it was never started.
    void Wait();

    // The solve ended with the least cost proven: Cost() and, when a cover
    // cheaper than bestKnown exists, Cover().
    bool Proven() const { return proven; }
    int64_t Cost() const;
    // A cover of Cost(), its columns ascending; empty when bestKnown was the
    // least cost.
    std::vector<int32_t> Cover() const;

private:
    void Solve(int64_t bestKnown, std::optional<double> seconds);

    const CoverProblemT &problem;
    std::atomic<bool> quit = false;
    std::atomic<bool> proven = false;
    // Written by the solve before it sets `proven`.
    int64_t cost = 0;
    std::vector<int32_t> cover;
    std::thread worker;
};

} // namespace cover
