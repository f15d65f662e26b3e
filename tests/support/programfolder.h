// Where in-process code of the program believes its executable lies: the
// data file goes beside it; and the user's application data, where it keeps
// a copy when the program's folder takes no new file.
#pragma once

#include <string>

// Makes folder (a Windows path with a drive, without a trailing backslash)
// the folder of KORVELT.EXE as far as programFileInfo tells.
void PlaceProgramIn(const std::string& folder);

// Where the program keeps its copy of the data file at dataPath in the
// user's application data folder userFolder (LOCALAPPDATA), at the name
// step names past its key's own (where other data files' copies hold the
// names before it); "" when the path does not fit.
std::string UserCopyPath(const std::string& userFolder, const std::string& dataPath,
                         unsigned step = 0);
