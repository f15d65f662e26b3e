// Who the program is: its title, its file name and the file information of
// the running executable, which name the window class, the registry key, the
// data file and the printed documents in every room.
#pragma once

#include "fileinfo/fileinforecord.h"

// The title text: window title, document name of print jobs, About text.
constexpr char TitleText[] = "Pelvaro";
constexpr char ProgramFileName[] = "KORVELT.EXE";
// The maker's name: the settings live under Software\<VendorName>\<baseName>,
// and the run's guard is named after both.
constexpr char VendorName[] = "Vantrel";

// Filled at start from the running executable (CheckProgramFile); baseName
// ("KORVELT") names the window class, the registry application key and the
// data file.
extern FileInfoRecord programFileInfo;
