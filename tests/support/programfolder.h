// Where in-process code of the program believes its executable lies: the
// data file goes beside it.
#pragma once

#include <string>

// Makes folder (a Windows path with a drive, without a trailing backslash)
// the folder of KORVELT.EXE as far as programFileInfo tells.
void PlaceProgramIn(const std::string& folder);
