#pragma once

#include <string>

// Both names exist and are one file (the same inode, through any link or
// spelling of the path). Names are the file system's bytes.
bool SameExistingFile(const std::string &a, const std::string &b);

// Saving under both names would write one file: they are one existing file,
// or, followed through their links as a save follows them and made absolute
// and normal ("./t.png", "out/../t.png"), they are the same path.
bool SameSavedFile(const std::string &a, const std::string &b);
