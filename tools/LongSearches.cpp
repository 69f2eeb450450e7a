/*
 * Lets a long search be stopped by a signal or a time limit while it reports progress on standard
 * error. The options hand the search a pointer to the shared flag, which the handler raises, and a
 * callback that redraws one line. The scope object tells the handler whether a search is running,
 * so it must span the search. The flag and the recorded signal are not reset here, so they outlast
 * the search they stopped.
 */
#include "tools/LongSearches.h"

#include "describe/MinimalNormalForms.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Set by the signal handler, read by the search and by the program.
std::atomic<bool> interrupted = false;
volatile std::sig_atomic_t stopSignal = 0;
std::atomic<bool> searching = false;
// The length of the progress line on the terminal, 0 when none is shown.
std::atomic<size_t> progressShown = 0;

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

// Blanks the progress line, with write(2) alone, as the handler may.
void ClearProgressLine()
{
    static const char blanks[] = "                                                                                ";
    size_t left = progressShown.exchange(0);
    if (left == 0)
        return;
    ssize_t ignored = write(STDERR_FILENO, "\r", 1);
    while (left > 0) {
        const size_t part = std::min(left, sizeof blanks - 1);
        ignored = write(STDERR_FILENO, blanks, part);
        left -= part;
    }
    ignored = write(STDERR_FILENO, "\r", 1);
    (void)ignored;
}

void OnStopSignal(int signal)
{
    // The signal is blocked while its handler runs, so the raised one stays pending and takes its
    // default action on return.
    if (!searching || stopSignal != 0) {
        ClearProgressLine();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
    interrupted = true;
}

void ShowProgress(const CoverProgressT &progress)
{
    const std::string line =
        "searching: " + SearchProgressText(progress) + ", " +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(progress.elapsed).count()) + " s";
    // With the length at 0 during the redraw, a handler that interrupts it writes no blanks.
    const size_t before = progressShown.exchange(0);
    std::string text = "\r" + line;
    // A shorter line must cover the old tail: after 30 characters, a line of 27 adds 3 spaces,
    // then is printed again to leave the cursor at its end.
    if (line.size() < before)
        text += std::string(before - line.size(), ' ') + "\r" + line;
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    progressShown = line.size();
}

} // namespace

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int CaughtStopSignal() { return stopSignal; }

MinimalFormsOptionsT SearchOptions(std::optional<double> timeLimitSeconds)
{
    MinimalFormsOptionsT options;
    options.interrupted = &interrupted;
    if (timeLimitSeconds) {
        const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(*timeLimitSeconds));
        options.exactBound = limit;
        // The limit can only lower this bound, whereas the exact one takes it as given.
        options.searchBound = std::min(options.searchBound, limit);
    }
    if (isatty(STDERR_FILENO))
        options.progress = ShowProgress;
    return options;
}

SearchScopeT::SearchScopeT() { searching = true; }

SearchScopeT::~SearchScopeT()
{
    // Comes first, so that a signal during the clearing ends the program instead of being recorded
    // with no search left to stop.
    searching = false;
    ClearProgressLine();
}

std::string NotProvenMessage(const MinimalFormsT &forms)
{
    const int signal = stopSignal;
    return NotProvenText(forms, signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "");
}
