// Tovin.dll: file information for a path, and a folder check. Both functions
// are exported undecorated, cdecl, and return 1 for yes and 0 for no.
#pragma once

#include "fileinfo/fileinforecord.h"

#ifdef TOVIN_BUILD
#define TOVIN_API __declspec(dllexport)
#else
#define TOVIN_API __declspec(dllimport)
#endif

extern "C" {

// Fills the caller's record for an existing file or folder and returns 1.
// Returns 0 with an all-zero record when the path does not exist, cannot be
// found, or is too long for the record (260 bytes or more).
TOVIN_API int __cdecl GetFileInfo(const char* path, FileInfoRecord* record);

// Appends "\" to a non-empty path that does not end with one (the buffer must
// have room for one more byte) and returns 1 when the path then exists.
// A null or empty path gives 0.
TOVIN_API int __cdecl CheckFolderStr(char* path);

}
