/*
 * Looks up a sign's picture and loads the whole set, stopping at the first failure. One table
 * pairs each picture with its path, and both the clearing and the loading walk it, so its order
 * decides which pictures stay empty after an error.
 */
#include "render/Pictures.h"

#include <array>
#include <utility>

const PictureT &PicturesT::Sign(SignT sign) const
{
    switch (sign) {
    case SignT::Conj: return SignConj;
    case SignT::Disj: return SignDisj;
    case SignT::Equiv: return SignEquiv;
    case SignT::Implic: return SignImplic;
    case SignT::Plus: return SignPlus;
    case SignT::Pirs: return SignPirs;
    case SignT::Shefer: return SignShefer;
    }
    // Reached only by a value outside the cases above; a reference must still be returned.
    return SignShefer;
}

std::string LoadPictures(const PictureFoldersT &folders, PicturesT &pictures)
{
    const std::array<std::pair<PictureT *, std::string>, 8> order{{
        {&pictures.StartPicture, folders.startPicture + "Oblo.bmp"},
        {&pictures.SignConj, folders.signs + "Signs/Conj.bmp"},
        {&pictures.SignDisj, folders.signs + "Signs/Disj.bmp"},
        {&pictures.SignEquiv, folders.signs + "Signs/Equiv.bmp"},
        {&pictures.SignImplic, folders.signs + "Signs/Implic.bmp"},
        {&pictures.SignPlus, folders.signs + "Signs/Plus.bmp"},
        {&pictures.SignPirs, folders.signs + "Signs/Pirs.bmp"},
        {&pictures.SignShefer, folders.signs + "Signs/Shefer.bmp"},
    }};
    // All are emptied before the first is read, so an early return leaves no picture from a
    // previous load.
    for (const auto &entry : order)
        entry.first->Clear();
    for (const auto &[picture, path] : order) {
        try {
            picture->LoadFromFile(path);
        } catch (const PictureErrorT &error) {
            // A file that opened but holds no bitmap is named too.
            const std::string what = error.what();
            // An open error already holds the full path, so a failed "/work/Oblo.bmp" is not named
            // twice.
            return what.find(path) == std::string::npos ? path + ": " + what : what;
        }
    }
    return {};
}

std::string LoadPictures(const std::string &workDir, PicturesT &pictures)
{
    return LoadPictures(OneFolder(workDir), pictures);
}
