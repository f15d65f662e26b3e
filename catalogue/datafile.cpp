// Loading and saving KORVELT.DAT beside the executable.
//
// A save first writes the whole catalogue to KORVELT.TMP in the same folder,
// flushes it and only then puts it in the data file's place in one move. A
// save that breaks off (a full disk, a failing device) so leaves the previous
// data file whole, where writing in place would leave it cut short and lose
// the rest of the catalogue at the end of the run.
//
// That move needs the right to make a file in the folder and to replace the
// data file. Where either is refused while the data file itself is writable
// (write granted on the file only; another program holding it open without
// delete sharing), the save writes the data file in place instead. Should that
// fail too, a complete KORVELT.TMP is kept: it holds the whole catalogue.
//
// Before the run's first save that changes the file, the file as the run's
// load read it is kept as KORVELT.BAK, the one undo of a run's deletes.
#include "catalogue/datafile.h"

#include <windows.h>

#include "catalogue/datafileread.h"
#include "catalogue/datafilewrite.h"
#include "common/errorkind.h"
#include "common/programidentity.h"

DataFileAtStart dataFileAtStart;

namespace {

constexpr char DataExtension[] = "DAT";
constexpr char TemporaryExtension[] = "TMP";
constexpr char BackupExtension[] = "BAK";
constexpr DWORD ReplaceFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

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

// Reads the file into buffer until its end or a full buffer; one record more
// than the list can hold is enough to tell an invalid file. False when a read
// fails: a failing device is no end of the file.
bool ReadDataFile(HANDLE file, unsigned char* buffer, size_t bufferSize, size_t* size)
{
    size_t used = 0;
    while (used < bufferSize) {
        DWORD got = 0;
        if (!ReadStoredBytes(file, buffer + used, static_cast<DWORD>(bufferSize - used), &got))
            return false;
        if (got == 0)
            break;
        used += got;
    }
    *size = used;
    return true;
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

bool WriteStartFile(HANDLE file)
{
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(dataFileAtStart.size);
    return WriteFile(file, dataFileAtStart.bytes, size, &written, nullptr) && written == size &&
           FlushFileBuffers(file) != 0;
}

enum class TemporaryFile { Written, NotCreated, Failed };

// Creates the temporary file and has write fill and flush it; a file that
// breaks off is removed again.
TemporaryFile WriteTemporaryFile(const char* temporaryPath, bool (*write)(HANDLE file))
{
    HANDLE file = CreateFileA(temporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A disk without room for a new file is a full disk, where writing
        // the data file in place would cut it short.
        const DWORD error = GetLastError();
        return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL
                   ? TemporaryFile::Failed
                   : TemporaryFile::NotCreated;
    }
    const bool written = write(file);
    CloseHandle(file);
    if (!written) {
        DeleteFileA(temporaryPath);
        return TemporaryFile::Failed;
    }
    return TemporaryFile::Written;
}

// Keeps the file as this run found it as KORVELT.BAK, replacing the previous
// run's backup, unless the save would write the same file again (a run that
// changed nothing keeps the older backup). It goes through the temporary file
// too, so a backup that breaks off leaves the previous one whole. One that
// cannot be made is tried again at the next save and never stops this one.
void KeepStartFile(const char* temporaryPath)
{
    if (!dataFileAtStart.backupPending ||
        CatalogueIsStoredAs(dataFileAtStart.bytes, dataFileAtStart.size))
        return;
    char backupPath[MAX_PATH];
    if (!BuildPath(backupPath, BackupExtension))
        return;
    SetFileAttributesA(backupPath, FILE_ATTRIBUTE_NORMAL);
    if (WriteTemporaryFile(temporaryPath, WriteStartFile) != TemporaryFile::Written)
        return;
    if (MoveFileExA(temporaryPath, backupPath, ReplaceFlags))
        dataFileAtStart.backupPending = false;
    else
        DeleteFileA(temporaryPath);
}

// Opens the data file (creating it), cuts it to length 0 and writes every
// record. Another program that holds it open may share reading and writing
// only, so this open asks for no more.
bool WriteInPlace(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = SetEndOfFile(file) && WriteCatalogue(file);
    CloseHandle(file);
    return written;
}

}  // namespace

bool LoadCatalogue()
{
    dataFileAtStart.backupPending = false;
    char path[MAX_PATH];
    if (!BuildPath(path, DataExtension)) {
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    const bool noFileAtStart = NoFileAt(path);
    if (noFileAtStart && !SaveCatalogue())
        return false;

    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    const bool read = ReadDataFile(file, dataFileAtStart.bytes, sizeof dataFileAtStart.bytes,
                                   &dataFileAtStart.size);
    CloseHandle(file);
    if (!read) {
        // Taken for the end of the file, it would start the run with the
        // records before the failure, and the run's save would drop the rest.
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    if (!LoadStoredRecords(dataFileAtStart.bytes, dataFileAtStart.size))
        return false;
    dataFileAtStart.backupPending = !noFileAtStart;
    return true;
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
    KeepStartFile(temporaryPath);

    const TemporaryFile temporary = WriteTemporaryFile(temporaryPath, WriteCatalogue);
    if (temporary == TemporaryFile::Written && MoveFileExA(temporaryPath, path, ReplaceFlags))
        return true;
    if (temporary != TemporaryFile::Failed && WriteInPlace(path)) {
        if (temporary == TemporaryFile::Written)
            DeleteFileA(temporaryPath);
        return true;
    }
    ErrorKind = ErrorDataFileWrite;
    return false;
}
