#pragma once

#include "Picture.h"
#include "PictureFolders.h"

#include <optional>
#include <string>
#include <string_view>

// The connective pictures a formula is drawn with.
enum class SignT { Conj, Disj, Equiv, Implic, Plus, Pirs, Shefer };

// The name of a sign's picture file in Signs/, without ".bmp".
const char *SignName(SignT sign);
// The sign of that name; none when no sign is called so.
std::optional<SignT> SignOfName(std::string_view name);

// The program's pictures, loaded once at startup and kept for its lifetime.
// A picture that was not loaded holds no image and draws nothing.
struct PicturesT {
    PictureT StartPicture;
    PictureT SignConj;
    PictureT SignDisj;
    PictureT SignEquiv;
    PictureT SignImplic;
    PictureT SignPlus;
    PictureT SignPirs;
    PictureT SignShefer;

    const PictureT &Sign(SignT sign) const;
};

// Loads Oblo.bmp from folders.startPicture and then Signs/Conj.bmp, Disj,
// Equiv, Implic, Plus, Pirs and Shefer from folders.signs, in that order. Stops
// at the first picture that fails and returns that error's text; that picture
// and all later ones hold no image. Returns "" when all of them loaded.
std::string LoadPictures(const PictureFoldersT &folders, PicturesT &pictures);

// All of them from workDir (with or without a '/' at its end).
std::string LoadPictures(const std::string &workDir, PicturesT &pictures);
