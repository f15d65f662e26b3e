// The copy of the catalogue in the user's local application data
// ("...\AppData\Local\KORVELT\KORVELT-<key>.TMP", keptcopy.h): its paths,
// the one spelling of the data file's path that names it, and the lock that
// the saves and the recovery copy's writer (recoverycopy.h) share.
#pragma once

#include <windows.h>

#include "catalogue/keptcopy.h"

// The copy, the file written before it takes the copy's name, and their folder.
struct UserCopyPaths {
    char folder[MAX_PATH];
    char scratch[MAX_PATH];
    char copy[MAX_PATH];
    // The data file's path in its one spelling, which the copy carries.
    char dataFile[CopyTrailerPathSize];
};

// The data file's path spelled one way whatever way the user's is (a
// relative or "/" path, short names, trailing dots or spaces of a part, the
// case of any letter, full-width ones too): the full path of long names, in
// upper case. False when it does not fit or the code page cannot spell it.
bool SpellDataFilePath(char (&spelled)[CopyTrailerPathSize], const char* dataPath);

// How many names a copy in the application data may try, from its key's
// own on (DataFileMemory::userCopyStep), while other data files' copies
// hold the names before it.
constexpr unsigned UserCopyNames = 8;

// The paths for the data file at dataPath, at the name that the start
// chose (DataFileMemory::userCopyStep). False when the user's local
// application data folder is not set, is not spelled exactly by the code
// page (a look-alike letter could name another user's folder), or a path
// does not fit.
bool BuildUserCopyPaths(UserCopyPaths* paths, const char* dataPath);
// The folder, scratch and copy paths again for paths->dataFile, at the
// name DataFileMemory::userCopyStep now says.
bool NameUserCopy(UserCopyPaths* paths);
// The same paths as BuildUserCopyPaths for the full path dataPath, where the
// data file's path is spelled as the last BuildUserCopyPaths spelled it when
// that was for the same dataPath: the recovery copy's start after the load,
// so that a start spells the long path out once. On the window's thread.
bool UserCopyPathsAsBuilt(UserCopyPaths* paths, const char* dataPath);

// Held by whoever writes, moves or removes the copy, or changes what the
// run knows of it (DataFileMemory::userCopy): the saves on the window's
// thread, the recovery copy's writer on its own.
class UserCopyLock {
public:
    UserCopyLock();
    ~UserCopyLock();
    UserCopyLock(const UserCopyLock&) = delete;
    UserCopyLock& operator=(const UserCopyLock&) = delete;
};

// The following are called with the lock held.

// Writes bytes as the copy, through the scratch file as every save does,
// making the program's folder in the application data first. False where a
// copy of an earlier run stands at its name (DataFileMemory::userCopy): no
// run writes over another's.
bool WriteUserCopy(const UserCopyPaths& paths, const unsigned char* bytes, size_t size);
// Removes the copy if this run made it (or took it at start). False when
// such a copy is still there (held open by another program).
bool RemoveUserCopyFile(const UserCopyPaths& paths);
