/*
 * Maps each sign to its name and its picture, and fills a PicturesT from bitmap files in a fixed
 * order. A PictureErrorT raised while loading is turned into returned text.
 */
#include "Pictures.h"

#include <array>
#include <utility>

const char *SignName(SignT sign)
{
    switch (sign) {
    case SignT::Conj: return "Conj";
    case SignT::Disj: return "Disj";
    case SignT::Equiv: return "Equiv";
    case SignT::Implic: return "Implic";
    case SignT::Plus: return "Plus";
    case SignT::Pirs: return "Pirs";
    case SignT::Shefer: return "Shefer";
    }
    return "";
}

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
    // Reached only by a value outside the enumerators; the function must still return a reference
    // to some picture.
    return SignShefer;
}

std::string LoadPictures(const std::string &workDir, PicturesT &pictures)
{
    // An empty workDir stays empty, so the names resolve against the current directory and not the
    // root.
    const std::string dir = workDir.empty() || workDir.back() == '/' ? workDir : workDir + '/';
    const std::array<std::pair<PictureT *, const char *>, 8> order{{
        {&pictures.StartPicture, "Oblo.bmp"},
        {&pictures.SignConj, "Signs/Conj.bmp"},
        {&pictures.SignDisj, "Signs/Disj.bmp"},
        {&pictures.SignEquiv, "Signs/Equiv.bmp"},
        {&pictures.SignImplic, "Signs/Implic.bmp"},
        {&pictures.SignPlus, "Signs/Plus.bmp"},
        {&pictures.SignPirs, "Signs/Pirs.bmp"},
        {&pictures.SignShefer, "Signs/Shefer.bmp"},
    }};
    // All are emptied before any load, so a repeated call that stops midway leaves no picture from
    // the earlier one.
    for (const auto &entry : order)
        entry.first->Clear();
    for (const auto &[picture, name] : order) {
        try {
            picture->LoadFromFile(dir + name);
        } catch (const PictureErrorT &error) {
            return error.what();
        }
    }
    return {};
}
