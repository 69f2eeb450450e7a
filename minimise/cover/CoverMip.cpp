#include "minimise/cover/CoverMip.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinError.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace cover {

namespace {

// Stops the solver's branch and bound when the search no longer needs it.
class QuitHandlerT : public CbcEventHandler {
public:
    explicit QuitHandlerT(const std::atomic<bool> &quit) : quit(quit) {}
    CbcAction event(CbcEvent) override { return quit ? stop : noAction; }
    CbcEventHandler *clone() const override { return new QuitHandlerT(*this); }

private:
    const std::atomic<bool> &quit;
};

int NoCallBack(CbcModel *, int) { return 0; }

// Half the machine's cores, up to four: on the hardest cyclic functions of
// eight variables four threads prove the least cost in half the time of one.
int MipThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)); }

} // namespace

CoverMipT::CoverMipT(const CoverProblemT &problem) : problem(problem) {}

CoverMipT::~CoverMipT()
{
    Stop();
    Wait();
}

void CoverMipT::Start(int64_t bestKnown, std::optional<double> seconds)
{
    if (!Started())
        worker = std::thread([this, bestKnown, seconds] { Solve(bestKnown, seconds); });
}

void CoverMipT::Wait()
{
    if (worker.joinable())
        worker.join();
}

int64_t CoverMipT::Cost() const { return cost; }

std::vector<int32_t> CoverMipT::Cover() const { return cover; }

void CoverMipT::Solve(int64_t bestKnown, std::optional<double> seconds)
{
    try {
        const auto columns = static_cast<int>(problem.costs.size());
        CoinPackedMatrix matrix(true, 0, 0);
        matrix.setDimensions(problem.rowCount, 0);
        std::vector<double> ones;
        for (const std::vector<int32_t> &rows : problem.columnRows) {
            ones.assign(rows.size(), 1.0);
            matrix.appendCol(static_cast<int>(rows.size()), rows.data(), ones.data());
        }
        const std::vector<double> columnLower(static_cast<size_t>(columns), 0.0);
        const std::vector<double> columnUpper(static_cast<size_t>(columns), 1.0);
        const std::vector<double> objective(problem.costs.begin(), problem.costs.end());
        const std::vector<double> rowLower(static_cast<size_t>(problem.rowCount), 1.0);
        const std::vector<double> rowUpper(static_cast<size_t>(problem.rowCount), COIN_DBL_MAX);
        OsiClpSolverInterface solver;
        solver.messageHandler()->setLogLevel(0);
        solver.loadProblem(matrix, columnLower.data(), columnUpper.data(), objective.data(), rowLower.data(),
                           rowUpper.data());
        for (int c = 0; c < columns; ++c)
            solver.setInteger(c);

        CbcModel model(solver);
        CbcSolverUsefulData data;
        data.noPrinting_ = true;
        // The process's own handlers of SIGINT stay as they are.
        data.useSignalHandler_ = false;
        CbcMain0(model, data);
        QuitHandlerT handler(quit);
        model.passInEventHandler(&handler);
        // Costs are whole: a cover cheaper than bestKnown costs at most
        // bestKnown - 1.
        const std::string cutoff = std::to_string(static_cast<double>(bestKnown) - 0.5);
        const std::string threads = std::to_string(MipThreads());
        std::vector<const char *> argv = {"kiv", "-log", "0", "-cutoff", cutoff.c_str(), "-threads", threads.c_str()};
        // Its own time limit stops it in its root's cuts too, where it asks
        // the event handler nothing.
        const std::string limit = seconds ? std::to_string(*seconds) : "";
        if (seconds)
            argv.insert(argv.end(), {"-timeMode", "elapsed", "-seconds", limit.c_str()});
        argv.insert(argv.end(), {"-solve", "-quit"});
        CbcMain1(static_cast<int>(argv.size()), argv.data(), model, NoCallBack, data);
        if (quit || model.status() != 0)
            return;
        if (model.isProvenInfeasible() || !model.bestSolution()) {
            // Nothing below bestKnown.
            cost = bestKnown;
        } else if (model.isProvenOptimal()) {
            const double *solution = model.bestSolution();
            cost = 0;
            for (int c = 0; c < columns; ++c)
                if (solution[c] > 0.5) {
                    cover.push_back(c);
                    cost += problem.costs[static_cast<size_t>(c)];
                }
        } else {
            return;
        }
        proven = true;
    } catch (const CoinError &) {
        // The search goes on alone.
    }
}

} // namespace cover
