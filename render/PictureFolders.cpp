/*
 * Builds the folder prefixes from which the start picture and the signs are read, testing the disk
 * only when choosing between two folders. Every prefix passes through WithSlash, since file names
 * are simply appended to it.
 */
#include "render/PictureFolders.h"

#include <filesystem>
#include <system_error>

namespace {

// An empty name stays empty: a slash added to it would turn the current folder into the root.
std::string WithSlash(const std::string &folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

bool HoldsStartPicture(const std::string &folder)
{
    // With an error code the query does not throw; a status that cannot be read counts as no
    // picture.
    std::error_code error;
    const auto status = std::filesystem::status(folder + "Oblo.bmp", error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool HoldsSigns(const std::string &folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder + "Signs", error);
}

} // namespace

PictureFoldersT OneFolder(const std::string &folder)
{
    const std::string dir = WithSlash(folder);
    return {dir, dir};
}

PictureFoldersT ChoosePictureFolders(const std::string &workDir, const std::string &installedDir)
{
    const std::string work = WithSlash(workDir);
    const std::string installed = WithSlash(installedDir);
    auto choose = [&](bool (*holds)(const std::string &)) {
        if (holds(work) || installed.empty() || !holds(installed))
            return work;
        return installed;
    };
    return {choose(HoldsStartPicture), choose(HoldsSigns)};
}

std::string InstalledDataFolder(const std::string &applicationDir)
{
    if (applicationDir.empty())
        return {};
    const std::filesystem::path folder = std::filesystem::path(applicationDir) / KIV_DATA_FROM_BIN;
    // Normalised as text only, so the folder need not exist.
    return WithSlash(folder.lexically_normal().string());
}
