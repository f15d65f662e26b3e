// New files written whole, moves and removals that reach the disk.
#include "catalogue/durablefile.h"

#include <cstring>

#include "common/textfield.h"
#include "fileinfo/pathsplit.h"

namespace {

template <typename Write>
NewFile WriteNewFileWith(const char* path, Write write)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? NewFile::Failed
                                                                           : NewFile::NotCreated;
    }
    const bool written = write(file) && FlushFileBuffers(file) != 0;
    CloseHandle(file);
    if (!written) {
        DeleteFileA(path);
        return NewFile::Failed;
    }
    return NewFile::Written;
}

}  // namespace

NewFile WriteNewFile(const char* path, bool (*write)(HANDLE file))
{
    return WriteNewFileWith(path, write);
}

NewFile WriteNewFileBytes(const char* path, const unsigned char* bytes, size_t size)
{
    return WriteNewFileWith(path, [bytes, size](HANDLE file) {
        DWORD written = 0;
        return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) &&
               written == size;
    });
}

void ClearBlockingAttributes(const char* path)
{
    // Windows refuses CREATE_ALWAYS on a hidden or system file whose
    // attributes the call does not repeat; Wine does not, but the file may
    // be saved on Windows.
    constexpr DWORD Blocking =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & Blocking) == 0)
        return;
    const DWORD kept = attributes & ~Blocking;
    SetFileAttributesA(path, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
}

void FlushFolderOf(const char* path)
{
    const size_t length = strnlen(path, MAX_PATH);
    if (length == MAX_PATH)
        return;
    // The folder is what comes before the file name's separator.
    const size_t name = static_cast<size_t>(FileNameOf(path, IsCp932LeadByte) - path);
    if (name == 0 || (path[name - 1] != '\\' && path[name - 1] != '/'))
        return;
    const size_t last = name - 1;
    // A root keeps its backslash: "C:" alone names drive C's current folder.
    const size_t end = last == 0 || (last == 2 && path[1] == ':') ? last + 1 : last;
    char folder[MAX_PATH];
    memcpy(folder, path, end);
    folder[end] = '\0';
    // Only a handle with write access may be flushed, and only backup
    // semantics open a folder at all.
    HANDLE handle = CreateFileA(folder, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    FlushFileBuffers(handle);
    CloseHandle(handle);
}

bool MoveDurably(const char* from, const char* to, bool replace)
{
    // MOVEFILE_WRITE_THROUGH has Windows return only once the move is on the
    // disk; Wine ignores it, hence the flush.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExA(from, to, flags))
        return false;
    FlushFolderOf(to);
    return true;
}

bool RemoveDurably(const char* path)
{
    if (!DeleteFileA(path))
        return false;
    FlushFolderOf(path);
    return true;
}

bool FileStamp(const char* path, uint64_t* size, uint64_t* written)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    *written = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
               data.ftLastWriteTime.dwLowDateTime;
    return true;
}
