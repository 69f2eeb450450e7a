#pragma once

#include <string>

// The folders the two picture sets are read from: Oblo.bmp from startPicture,
// Signs/*.bmp from signs. Each is "" (the current folder) or ends in '/'.
struct PictureFoldersT {
    std::string startPicture;
    std::string signs;
};

// Both sets from the one folder given, whatever it holds.
PictureFoldersT OneFolder(const std::string &folder);

// Chooses the folder of each set on its own, so that a working folder may
// bring its own start picture and take the installed signs, or the other way
// round. A set comes from workDir when workDir holds it, else from
// installedDir when that holds it, else from workDir, so that a failed load
// names the working folder, the first place the program looks.
// workDir holds the start picture when it has anything but a folder called
// Oblo.bmp (a damaged picture is reported, not passed over), and the signs
// when it has a folder called Signs (a sign missing from it is reported). An
// empty installedDir is never chosen.
PictureFoldersT ChoosePictureFolders(const std::string &workDir, const std::string &installedDir);

// The installed data folder of the program whose executable lies in
// applicationDir: share/kiv-zerarodar beside its bin/, found from the
// executable and not from a fixed prefix, so that a moved installation still
// finds its pictures. "" when applicationDir is "".
std::string InstalledDataFolder(const std::string &applicationDir);
