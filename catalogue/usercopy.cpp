// The copy in the user's application data: its paths and its lock.
#include "catalogue/usercopy.h"

#include <cstring>
#include <cwchar>

#include "catalogue/datafile.h"
#include "catalogue/durablefile.h"
#include "common/programidentity.h"
#include "common/textfield.h"

namespace {

// The user's local application data folder, as the platform names it, where
// the code page spells it exactly: a look-alike letter could name another
// user's folder.
bool UserDataFolder(char (&folder)[MAX_PATH])
{
    wchar_t wide[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", wide, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, folder, sizeof folder,
                               nullptr, &usedDefault) != 0 &&
           !usedDefault;
}

// Drops the dots and spaces that end a part of the path ("C:\TAPE.\"), which
// the file system ignores; "." and ".." stay.
void DropTrailingDots(wchar_t* path)
{
    wchar_t* out = path;
    const wchar_t* partStart = path;
    for (const wchar_t* in = path;; ++in) {
        if (*in == L'\\' || *in == L'\0') {
            const wchar_t* part = out - (in - partStart);
            const bool dots = (out - part == 1 && part[0] == L'.') ||
                              (out - part == 2 && part[0] == L'.' && part[1] == L'.');
            while (!dots && out > part && (out[-1] == L'.' || out[-1] == L' '))
                --out;
            *out++ = *in;
            if (*in == L'\0')
                return;
            partStart = in + 1;
        } else {
            *out++ = *in;
        }
    }
}

CRITICAL_SECTION userCopyLock;

// The data file's path as BuildUserCopyPaths last spelled it, with the path
// it was given: the start's load spells it, and the recovery copy's start
// right after takes it rather than spelling it out again (GetLongPathNameW
// opens every folder of the path). Both on the window's thread.
struct LastSpelled {
    bool known;
    char dataPath[MAX_PATH];
    char spelled[CopyTrailerPathSize];
};
LastSpelled lastSpelled;

// Made before anything runs: the program's threads all start later.
struct LockMade {
    LockMade() { InitializeCriticalSection(&userCopyLock); }
} lockMade;

}  // namespace

bool SpellDataFilePath(char (&spelled)[CopyTrailerPathSize], const char* dataPath)
{
    wchar_t wide[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, dataPath, -1, wide, MAX_PATH) == 0)
        return false;
    for (wchar_t* c = wide; *c != L'\0'; ++c) {
        if (*c == L'/')
            *c = L'\\';
    }
    DropTrailingDots(wide);
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(wide, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;
    // The folder's long names (the file itself may not exist yet); a root
    // has none to find.
    wchar_t* name = wcsrchr(full, L'\\');
    if (name == nullptr)
        return false;
    wchar_t longPath[MAX_PATH];
    wcscpy(longPath, full);
    if (name - full > 2) {
        *name = L'\0';
        length = GetLongPathNameW(full, longPath, MAX_PATH);
        *name = L'\\';
        if (length == 0 || length >= MAX_PATH || wcslen(longPath) + wcslen(name) >= MAX_PATH)
            wcscpy(longPath, full);
        else
            wcscat(longPath, name);
    }
    CharUpperBuffW(longPath, static_cast<DWORD>(wcslen(longPath)));
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, longPath, -1, spelled,
                               sizeof spelled, nullptr, &usedDefault) != 0 &&
           !usedDefault;
}

bool BuildUserCopyPaths(UserCopyPaths* paths, const char* dataPath)
{
    char userFolder[MAX_PATH];
    LastSpelled& last = lastSpelled;
    last.known = false;
    if (!UserDataFolder(userFolder) || !SpellDataFilePath(paths->dataFile, dataPath))
        return false;
    // A path too long to keep is spelled again next time.
    const size_t length = strlen(dataPath);
    if (length < sizeof last.dataPath) {
        memcpy(last.dataPath, dataPath, length + 1);
        memcpy(last.spelled, paths->dataFile, sizeof last.spelled);
        last.known = true;
    }
    return NameUserCopy(paths);
}

bool UserCopyPathsAsBuilt(UserCopyPaths* paths, const char* dataPath)
{
    const LastSpelled& last = lastSpelled;
    if (!last.known || strcmp(last.dataPath, dataPath) != 0)
        return BuildUserCopyPaths(paths, dataPath);
    memcpy(paths->dataFile, last.spelled, sizeof paths->dataFile);
    return NameUserCopy(paths);
}

bool NameUserCopy(UserCopyPaths* paths)
{
    char userFolder[MAX_PATH];
    char baseName[sizeof programFileInfo.baseName + 1];
    CopyTextField(baseName, sizeof baseName, programFileInfo.baseName,
                  sizeof programFileInfo.baseName);
    if (!UserDataFolder(userFolder))
        return false;
    const uint32_t key = DataFilePathKey(paths->dataFile) + dataFileMemory.userCopyStep;
    return BuildUserCopyFolder(paths->folder, sizeof paths->folder, userFolder, baseName) &&
           BuildUserCopyPath(paths->scratch, sizeof paths->scratch, userFolder, baseName, key,
                             ScratchExtension) &&
           BuildUserCopyPath(paths->copy, sizeof paths->copy, userFolder, baseName, key,
                             CopyExtension);
}

UserCopyLock::UserCopyLock()
{
    EnterCriticalSection(&userCopyLock);
}

UserCopyLock::~UserCopyLock()
{
    LeaveCriticalSection(&userCopyLock);
}

bool WriteUserCopy(const UserCopyPaths& paths, const unsigned char* bytes, size_t size)
{
    CopyOwner& owner = dataFileMemory.userCopy;
    if (owner == CopyOwner::EarlierRun)
        return false;
    if (CreateDirectoryA(paths.folder, nullptr))
        FlushFolderOf(paths.folder);
    else if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    ClearBlockingAttributes(paths.scratch);
    if (WriteNewFileBytes(paths.scratch, bytes, size) != NewFile::Written)
        return false;
    if (!MoveDurably(paths.scratch, paths.copy, owner == CopyOwner::ThisRun)) {
        DeleteFileA(paths.scratch);
        return false;
    }
    owner = CopyOwner::ThisRun;
    return true;
}

bool RemoveUserCopyFile(const UserCopyPaths& paths)
{
    CopyOwner& owner = dataFileMemory.userCopy;
    if (owner == CopyOwner::ThisRun &&
        (RemoveDurably(paths.copy) || GetLastError() == ERROR_FILE_NOT_FOUND))
        owner = CopyOwner::None;
    return owner != CopyOwner::ThisRun;
}
