// PlaceProgramIn and the user's application data folder.
#include "support/programfolder.h"

#include <windows.h>

#include <cstring>

#include "catalogue/keptcopy.h"
#include "catalogue/usercopy.h"
#include "common/programidentity.h"

// Points programFileInfo at a test's folder and gets a copy's path from the catalogue's own
// functions; C:\scratch\t3 is split into drive C: and directory \scratch\t3\.
void PlaceProgramIn(const std::string& folder)
{
    // Zeroed first because the two-character copy into drive writes no terminator.
    programFileInfo = {};
    strncpy(programFileInfo.drive, folder.c_str(), 2);
    const std::string directory = folder.substr(2) + "\\";
    strncpy(programFileInfo.directory, directory.c_str(), sizeof programFileInfo.directory - 1);
    strcpy(programFileInfo.baseName, "KORVELT");
}

std::string UserCopyPath(const std::string& userFolder, const std::string& dataPath,
                         unsigned step)
{
    char path[MAX_PATH];
    char spelled[CopyTrailerPathSize];
    // step is added to the spelled path's key, so 0 gives the key's own name.
    if (!SpellDataFilePath(spelled, dataPath.c_str()) ||
        !BuildUserCopyPath(path, sizeof path, userFolder.c_str(), "KORVELT",
                           DataFilePathKey(spelled) + step, CopyExtension))
        return "";
    return path;
}
