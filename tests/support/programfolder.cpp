// PlaceProgramIn.
#include "support/programfolder.h"

#include <cstring>

#include "common/programidentity.h"

void PlaceProgramIn(const std::string& folder)
{
    programFileInfo = {};
    strncpy(programFileInfo.drive, folder.c_str(), 2);
    const std::string directory = folder.substr(2) + "\\";
    strncpy(programFileInfo.directory, directory.c_str(), sizeof programFileInfo.directory - 1);
    strcpy(programFileInfo.baseName, "KORVELT");
}
