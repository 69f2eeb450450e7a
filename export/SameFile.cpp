/*
 * Tells whether two names lead to one file, by inode where both exist and otherwise by the path a
 * save would reach, so files yet to be made can be compared too.
 */
#include "export/SameFile.h"

#include "table/io/AtomicReplace.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

std::filesystem::path NormalPath(const std::string &name)
{
    std::error_code error;
    const std::filesystem::path saved = std::filesystem::absolute(SavedFile(name), error).lexically_normal();
    const std::filesystem::path path = std::filesystem::weakly_canonical(saved, error);
    // Without a canonical path, the absolute one, normalised by its text alone, is compared.
    return error ? saved : path;
}

} // namespace

bool SameExistingFile(const std::string &a, const std::string &b)
{
    struct stat sa {};
    struct stat sb {};
    // Inode numbers are unique only within a device, so both must match.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool SameSavedFile(const std::string &a, const std::string &b)
{
    return a == b || SameExistingFile(a, b) || NormalPath(a) == NormalPath(b);
}
