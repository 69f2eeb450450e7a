/*
 * Keeps one sticky error number for standard output: the guard notes a descriptor closed at start,
 * writes stop at the first failure, and the finish flushes and reports it.
 */
#include "tools/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool closed = false;
// The errno of the first failed write; 0 while all went well.
int failure = 0;

} // namespace

void GuardStandardOutput()
{
    if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    closed = true;
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // open takes the lowest free number: 1 if only that was closed, but 0 if standard input was
    // closed too, and then it must move.
    if (fd >= 0 && fd != STDOUT_FILENO) {
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
}

bool StandardOutputClosed() { return closed; }

bool WriteStandardOutput(std::string_view text)
{
    if (failure != 0)
        return false;
    if (closed) {
        failure = EBADF;
        return false;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        // EIO keeps failure nonzero when errno was left at 0.
        failure = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool FinishStandardOutput()
{
    errno = 0;
    // Buffered text may fail only here, as on a full disk.
    if (failure == 0 && std::fflush(stdout) != 0)
        failure = errno != 0 ? errno : EIO;
    if (failure == 0)
        return true;
    std::fprintf(stderr, "kiv-render: cannot write standard output: %s\n", std::strerror(failure));
    return false;
}
