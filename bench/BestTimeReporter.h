#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the best real time of every benchmark by name, to set them side by
// side once all have run: other work on the machine only ever makes a run
// slower.
class BestTimeReporterT : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double s = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [at, added] = seconds.emplace(run.run_name.function_name, s);
            if (!added && s < at->second)
                at->second = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
