// The save floors.
#include "floorsave.h"

#include <cstdio>

namespace {

// True only if all `size` bytes were written and flushed; on failure a partial file may stay at
// `path`, which the next call truncates.
bool WriteFlushed(const char* path, const void* bytes, DWORD size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes, size, &written, nullptr) && written == size &&
                    FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

bool FlushFolder(const char* folder)
{
    // CreateFileA opens a directory only with FILE_FLAG_BACKUP_SEMANTICS, and FlushFileBuffers
    // needs a handle with write access.
    HANDLE handle = CreateFileA(folder, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = FlushFileBuffers(handle) != 0;
    CloseHandle(handle);
    return ok;
}

// Writes `name` in `folder` through FLOOR.NEW.
bool ReplaceDurably(const char* folder, const char* name, const void* bytes, DWORD size)
{
    char scratch[MAX_PATH];
    char target[MAX_PATH];
    snprintf(scratch, sizeof scratch, "%s\\FLOOR.NEW", folder);
    snprintf(target, sizeof target, "%s\\%s", folder, name);
    // The order matters: the old target stays untouched until the scratch file is whole and
    // flushed. If only the folder flush fails, the result is false though the target is already
    // replaced.
    return WriteFlushed(scratch, bytes, size) &&
           MoveFileExA(scratch, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) &&
           FlushFolder(folder);
}

}  // namespace

bool FloorSave(const char* folder, const void* bytes, DWORD size)
{
    return ReplaceDurably(folder, "FLOOR.DAT", bytes, size);
}

bool FloorFirstSave(const char* folder, const void* startBytes, DWORD startSize,
                    const void* bytes, DWORD size)
{
    // A failed backup stops here, leaving FLOOR.DAT as it was. Both steps can share FLOOR.NEW
    // because the first move has renamed it away.
    return ReplaceDurably(folder, "FLOOR.BAK", startBytes, startSize) &&
           FloorSave(folder, bytes, size);
}
