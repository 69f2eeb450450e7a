#pragma once

#include <string>

// Both names exist and are one file (the same inode, through any link or
// spelling of the path). Names are the file system's bytes.
bool SameExistingFile(const std::string &a, const std::string &b);
