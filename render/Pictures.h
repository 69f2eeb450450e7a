#pragma once

#include "describe/Sign.h"
#include "render/Picture.h"
#include "render/PictureFolders.h"

#include <string>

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
// at the first picture that fails and returns that error's text, naming its
// file ("/work/Oblo.bmp: Bitmap image is not valid"); that picture
// and all later ones hold no image. Returns "" when all of them loaded.
std::string LoadPictures(const PictureFoldersT &folders, PicturesT &pictures);

// All of them from workDir (with or without a '/' at its end).
std::string LoadPictures(const std::string &workDir, PicturesT &pictures);
