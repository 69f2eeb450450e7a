#include "table/io/AtomicReplace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ReplaceResultT Failure(ReplaceFailureT failure)
{
    switch (failure) {
    case ReplaceFailureT::None: return {};
    case ReplaceFailureT::NotRegularFile: return {failure, "not a regular file"};
    case ReplaceFailureT::ReadOnly: return {failure, "the file is read-only"};
    case ReplaceFailureT::CannotOpen: return {failure, "cannot open the file"};
    case ReplaceFailureT::CannotCreateTemporary: return {failure, "cannot create a file in the folder"};
    case ReplaceFailureT::CannotWrite: return {failure, "cannot write the file"};
    case ReplaceFailureT::CannotReplace: return {failure, "cannot replace the file"};
    }
    return {failure, "cannot write the file"};
}

// The mode a newly created file gets from the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The temporary file's name beside `name` in `folder`: ".NAME.XXXXXX", the
// name cut short where that would not fit where the name itself fits.
std::string TemporaryName(const std::string &folder, const std::string &name)
{
    constexpr size_t Added = 8; // "." and ".XXXXXX"
    const long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const size_t nameMax = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
    const size_t kept = nameMax > Added ? std::min(name.size(), nameMax - Added) : 0;
    return folder + "." + name.substr(0, kept) + ".XXXXXX";
}

// Writes onto the open descriptor of a device or a FIFO, which it closes. It
// was opened without blocking so that a FIFO without a reader fails at once;
// the writes themselves must wait for a slow reader.
ReplaceResultT WriteInPlace(const DescriptorWriterT &writeContent, int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        close(fd);
        return Failure(ReplaceFailureT::CannotWrite);
    }
    const bool written = writeContent(fd, WrittenFileT::InPlace);
    if (close(fd) != 0 || !written)
        return Failure(ReplaceFailureT::CannotWrite);
    return {};
}

// Writes to a temporary file beside `replaced` and renames it over
// `replaced`; the temporary file does not outlive a failure.
ReplaceResultT ReplaceFile(const DescriptorWriterT &writeContent, const std::string &replaced, const struct stat *old,
                           mode_t mode)
{
    const size_t slash = replaced.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : replaced.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? replaced : replaced.substr(slash + 1);
    std::string temporary = TemporaryName(folder, name);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(ReplaceFailureT::CannotCreateTemporary);
    // The old file's owner and group where the process may give them (root,
    // or a group of its own); the mode after, as a change of owner may clear
    // bits. A file system without owners or modes refuses; the file is
    // written all the same.
    if (old)
        (void)fchown(fd, old->st_uid, old->st_gid);
    fchmod(fd, mode);
    bool written = writeContent(fd, WrittenFileT::Temporary) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(temporary.c_str());
        return Failure(ReplaceFailureT::CannotWrite);
    }
    if (std::rename(temporary.c_str(), replaced.c_str()) != 0) {
        unlink(temporary.c_str());
        return Failure(ReplaceFailureT::CannotReplace);
    }
    return {};
}

} // namespace

ReplaceResultT AtomicReplace(const std::string &path, const DescriptorWriterT &writeContent,
                             NonRegularTargetT nonRegular)
{
    struct stat target {};
    const bool exists = stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        return Failure(ReplaceFailureT::NotRegularFile);
    if (exists && !S_ISREG(target.st_mode)) {
        if (nonRegular == NonRegularTargetT::Refuse)
            return Failure(ReplaceFailureT::NotRegularFile);
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return Failure(ReplaceFailureT::CannotOpen);
        // The type comes from the open descriptor, so the name cannot be
        // swapped between the check and the write.
        if (fstat(fd, &target) != 0) {
            close(fd);
            return Failure(ReplaceFailureT::CannotOpen);
        }
        if (!S_ISREG(target.st_mode))
            return WriteInPlace(writeContent, fd);
        // It became a regular file in the meantime, and is replaced as one.
        close(fd);
    }
    if (exists && access(path.c_str(), W_OK) != 0)
        return Failure(ReplaceFailureT::ReadOnly);
    return ReplaceFile(writeContent, SavedFile(path), exists ? &target : nullptr,
                       exists ? target.st_mode & 0777 : NewFileMode());
}

std::string SavedFile(const std::string &path)
{
    std::string file = path;
    // In a loop of links, the one reached last is replaced.
    for (int links = 0; links < 40; ++links) {
        struct stat link {};
        if (lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return file;
        char resolved[PATH_MAX];
        if (realpath(file.c_str(), resolved))
            return resolved;
        const ssize_t n = readlink(file.c_str(), resolved, sizeof resolved);
        if (n <= 0 || static_cast<size_t>(n) == sizeof resolved)
            return file;
        const std::string target(resolved, static_cast<size_t>(n));
        const size_t slash = file.rfind('/');
        file = target[0] == '/' || slash == std::string::npos ? target : file.substr(0, slash + 1) + target;
    }
    return file;
}

bool WriteAllBytes(int fd, const char *bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write(fd, bytes, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}
