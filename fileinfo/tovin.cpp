// Tovin.dll: what the file system knows about a path, with the path's parts,
// and whether a folder path exists. No state is kept between calls.
#define TOVIN_BUILD
#include "fileinfo/tovin.h"

#include <windows.h>

#include <cstring>

#include "fileinfo/pathsplit.h"

static_assert(sizeof(BY_HANDLE_FILE_INFORMATION) == sizeof(HandleInfo));
static_assert(offsetof(BY_HANDLE_FILE_INFORMATION, ftLastWriteTime) ==
              offsetof(HandleInfo, ftLastWriteTime));
static_assert(offsetof(BY_HANDLE_FILE_INFORMATION, nFileIndexLow) ==
              offsetof(HandleInfo, nFileIndexLow));

namespace {

// Lead bytes of the system's ANSI code page (932 on the systems we serve).
bool IsAnsiLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) != FALSE;
}

// The reduced information a directory search gives for a path that cannot be
// opened (a folder, or a file another program holds open exclusively).
bool FillFromSearch(const char* path, HandleInfo* info)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    info->dwFileAttributes =
        found.dwFileAttributes == FILE_ATTRIBUTE_NORMAL ? 0 : found.dwFileAttributes;
    info->nFileSizeLow = found.nFileSizeLow;
    return true;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

extern "C" int __cdecl GetFileInfo(const char* path, FileInfoRecord* record)
{
    memset(record, 0, sizeof *record);
    if (path == nullptr || strnlen(path, FullPathSize) >= FullPathSize)
        return 0;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return 0;

    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(
            file, reinterpret_cast<BY_HANDLE_FILE_INFORMATION*>(&record->handleInfo));
        CloseHandle(file);
    } else if (!FillFromSearch(path, &record->handleInfo)) {
        return 0;
    }

    strcpy(record->fullPath, path);
    SplitPath(record->fullPath, record, IsAnsiLeadByte);
    return 1;
}

extern "C" int __cdecl CheckFolderStr(char* path)
{
    if (path == nullptr || path[0] == '\0')
        return 0;
    const size_t length = strlen(path);
    if (path[length - 1] != '\\') {
        path[length] = '\\';
        path[length + 1] = '\0';
    }
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}
