// Loading and saving KORVELT.DAT beside the executable.
//
// A save never writes the data file itself: it writes the whole catalogue to
// KORVELT.TMP in the same folder, flushes it and only then puts it in the data
// file's place in one move. A save that breaks off (a full disk, a failing
// device) so leaves the previous data file whole, where writing in place would
// leave it cut short and lose the rest of the catalogue at the end of the run.
#include "catalogue/datafile.h"

#include <windows.h>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/datafilewrite.h"
#include "shell/errorkind.h"
#include "shell/program.h"

namespace {

constexpr char DataExtension[] = "DAT";
constexpr char TemporaryExtension[] = "TMP";

bool BuildPath(char (&path)[MAX_PATH], const char* extension)
{
    return BuildProgramSiblingPath(path, sizeof path, programFileInfo, extension);
}

bool NoFileAt(const char* path)
{
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return false;
    // Anything else (a file we may not look at) is left for the open to judge:
    // a save here would put an empty file in its place.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Reads the file into buffer until its end, a read error or a full buffer;
// one record more than the list can hold is enough to tell an invalid file.
// Returns the bytes of the whole records read: a fragment at the end is
// dropped.
size_t ReadStoredRecords(HANDLE file, unsigned char* buffer, size_t bufferSize)
{
    size_t used = 0;
    while (used < bufferSize) {
        DWORD got = 0;
        if (!ReadFile(file, buffer + used, static_cast<DWORD>(bufferSize - used), &got, nullptr) ||
            got == 0)
            break;
        used += got;
    }
    return used - used % StoredRecordSize;
}

bool WriteCatalogue(HANDLE file)
{
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        TapeRecord stored = node->data;  // the record in memory is never touched
        ScrambleRecord(&stored);
        if (!WriteStoredRecord(file, stored))
            return false;
    }
    return FlushFileBuffers(file) != 0;
}

}  // namespace

bool LoadCatalogue()
{
    char path[MAX_PATH];
    if (!BuildPath(path, DataExtension)) {
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    if (NoFileAt(path) && !SaveCatalogue())
        return false;

    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    unsigned char stored[(MaxRecords + 1) * StoredRecordSize];
    const size_t size = ReadStoredRecords(file, stored, sizeof stored);
    CloseHandle(file);
    return LoadStoredRecords(stored, size);
}

bool SaveCatalogue()
{
    char path[MAX_PATH];
    char temporaryPath[MAX_PATH];
    if (!BuildPath(path, DataExtension) || !BuildPath(temporaryPath, TemporaryExtension)) {
        ErrorKind = ErrorDataFileWrite;
        return false;
    }
    // A read-only data file would refuse to be replaced. There may be no file
    // yet, so the outcome does not matter.
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    // A read-only temporary file left behind by someone else would block every save.
    SetFileAttributesA(temporaryPath, FILE_ATTRIBUTE_NORMAL);

    HANDLE file = CreateFileA(temporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ErrorKind = ErrorDataFileWrite;
        return false;
    }
    const bool written = WriteCatalogue(file);
    CloseHandle(file);
    if (!written ||
        !MoveFileExA(temporaryPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporaryPath);
        ErrorKind = ErrorDataFileWrite;
        return false;
    }
    return true;
}
