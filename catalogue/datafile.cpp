// Loading and saving KORVELT.DAT beside the executable.
//
// A save writes the whole catalogue to KORVELT.NEW in the same folder, flushes
// it, moves it over the data file in one step and flushes the folder, so that
// the move itself reaches the disk. A save that breaks off (a full disk, a
// failing device, a power cut) so leaves the previous data file whole, where
// writing in place would leave it cut short and lose the rest of the
// catalogue.
//
// That move needs the right to make a file in the folder and to replace the
// data file. Where either is refused while the data file itself is writable
// (write granted on the file only; another program holding it open without
// delete sharing), the save writes the data file in place. From the moment it
// cuts the file until its records are flushed the data file holds nothing
// whole, so first a complete, flushed copy of the catalogue is kept where the
// next start looks for it (keptcopy.h): KORVELT.TMP beside it, or a copy in
// the user's application data where the folder takes no new file. The copy
// goes once the data file is flushed; should the write in place fail, it
// stays and holds the whole catalogue.
//
// Before the run's first save that changes the file, the file as the run's
// load read it is kept as KORVELT.BAK, the one undo of a run's deletes; a
// start file without a single record never replaces it. A save that would
// write exactly the bytes the file already holds writes nothing.
#include "catalogue/datafile.h"

#include <windows.h>

#include <cstring>

#include "catalogue/datafileread.h"
#include "catalogue/datafilewrite.h"
#include "catalogue/durablefile.h"
#include "catalogue/keptcopy.h"
#include "catalogue/recoverycopy.h"
#include "catalogue/usercopy.h"
#include "common/errorkind.h"
#include "common/programidentity.h"
#include "common/textfield.h"

DataFileMemory dataFileMemory;

namespace {

constexpr DWORD ReplaceFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

bool BuildPath(char (&path)[MAX_PATH], const char* extension)
{
    return BuildProgramSiblingPath(path, sizeof path, programFileInfo, extension);
}

// The names beside the data file that a save uses.
struct SavePaths {
    char data[MAX_PATH];
    char scratch[MAX_PATH];  // KORVELT.NEW, written before it takes another's place
    char copy[MAX_PATH];     // KORVELT.TMP
    char backup[MAX_PATH];
};

bool BuildSavePaths(SavePaths* paths)
{
    return BuildPath(paths->data, DataExtension) && BuildPath(paths->scratch, ScratchExtension) &&
           BuildPath(paths->copy, CopyExtension) && BuildPath(paths->backup, BackupExtension);
}

// The program's base name, read up to its NUL or its width, for the names
// and texts made from it.
using BaseNameText = char[sizeof programFileInfo.baseName + 1];

void CopyBaseName(BaseNameText& baseName)
{
    CopyTextField(baseName, sizeof baseName, programFileInfo.baseName,
                  sizeof programFileInfo.baseName);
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

// Whatever stands at a copy's name at start is an earlier run's: no save of
// this run replaces it.
CopyOwner OwnerAtStart(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? CopyOwner::EarlierRun
                                                               : CopyOwner::None;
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

// False when the file cannot be opened or a read fails.
bool ReadWholeFile(const char* path, DataFileBytes* bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool read = ReadDataFile(file, bytes->bytes, sizeof bytes->bytes, &bytes->size);
    CloseHandle(file);
    return read;
}

// The catalogue's stored form as the save under way writes it, made once at
// its start: every file of that save gets these bytes in one write, as the
// load reads them in one.
DataFileBytes saving;

bool WriteCatalogue(HANDLE file)
{
    return WriteStoredRecords(file, saving.bytes, static_cast<DWORD>(saving.size));
}

bool WriteStartFile(HANDLE file)
{
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(dataFileMemory.atStart.size);
    return WriteFile(file, dataFileMemory.atStart.bytes, size, &written, nullptr) &&
           written == size;
}

// Remembers what the data file now holds, with its stamp.
void RememberDataFile(const char* path)
{
    DataFileMemory& memory = dataFileMemory;
    uint64_t size = 0;
    memory.onDiskKnown = FileStamp(path, &size, &memory.onDiskWritten) &&
                         size == memory.onDisk.size;
}

// True when the data file holds exactly the catalogue's stored form, as this
// run last read or wrote it and untouched since.
bool FileHoldsCatalogue(const char* path)
{
    const DataFileMemory& memory = dataFileMemory;
    uint64_t size = 0;
    uint64_t written = 0;
    const bool startTape =
        memory.startTapeKnown && CatalogueIsStoredAs(memory.startTape, sizeof memory.startTape);
    return memory.onDiskKnown &&
           (CatalogueIsStoredAs(memory.onDisk.bytes, memory.onDisk.size) || startTape) &&
           FileStamp(path, &size, &written) && size == memory.onDisk.size &&
           written == memory.onDiskWritten;
}

// True when the file's only whole record is a tape without a single text, as
// the start makes one in an empty catalogue: a run that changed nothing turns
// an empty data file into that, and it holds nothing to go back to either.
bool HoldsOnlyABlankTape(const DataFileBytes& file)
{
    if (file.size / StoredRecordSize != 1)
        return false;
    TapeRecord tape;
    memcpy(&tape, file.bytes, sizeof tape);
    ScrambleRecord(&tape);
    return HoldsNoText(tape);
}

// Whether the data file as the run found it becomes KORVELT.BAK at the run's
// first save that changes it: only one that holds something to go back to,
// and whole: a file cut short (a fragment at its end) is what a save in
// place left, never a catalogue that a save completed.
bool BecomesTheBackup(const DataFileBytes& startFile, bool exists)
{
    return exists && startFile.size >= StoredRecordSize &&
           startFile.size % StoredRecordSize == 0 && !HoldsOnlyABlankTape(startFile);
}

// Keeps the file as this run found it as KORVELT.BAK, replacing the previous
// run's backup, unless the save would write the same file again (a run that
// changed nothing keeps the older backup). It goes through KORVELT.NEW too,
// so a backup that breaks off leaves the previous one whole. One that cannot
// be made is tried again at the next save and never stops this one.
void KeepStartFile(const SavePaths& paths)
{
    DataFileMemory& memory = dataFileMemory;
    if (!memory.backupPending || CatalogueIsStoredAs(memory.atStart.bytes, memory.atStart.size))
        return;
    ClearBlockingAttributes(paths.backup);
    if (WriteNewFile(paths.scratch, WriteStartFile) != NewFile::Written)
        return;
    if (MoveDurably(paths.scratch, paths.backup, true))
        memory.backupPending = false;
    else
        DeleteFileA(paths.scratch);
}

// The complete, flushed KORVELT.NEW becomes KORVELT.TMP, unless an earlier
// run's file stands there.
bool KeepCopyBeside(const SavePaths& paths)
{
    CopyOwner& owner = dataFileMemory.besideCopy;
    if (owner == CopyOwner::EarlierRun ||
        !MoveDurably(paths.scratch, paths.copy, owner == CopyOwner::ThisRun))
        return false;
    owner = CopyOwner::ThisRun;
    return true;
}

// The catalogue's stored form and the trailer of a copy in the user's
// application data.
DataFileBytes userCopyBytes;

// Writes the copy into the user's application data, naming the data file it
// is for.
bool KeepUserCopy(const UserCopyPaths& paths)
{
    DataFileBytes& bytes = userCopyBytes;
    UserCopyLock lock;
    // An older catalogue handed to the recovery copy's writer must not go
    // over this one while the data file is written, nor after that write fails.
    DropPendingRecoveryCopy();
    return AppendCopyTrailer(bytes.bytes, StoreCatalogue(bytes.bytes), paths.dataFile,
                             CopyKind::SaveInPlace, &bytes.size) &&
           WriteUserCopy(paths, bytes.bytes, bytes.size);
}

// A copy this run made holds what an earlier save of the run kept, or this
// save's catalogue: once the data file is saved, it goes. True when one was
// removed; its folder is flushed by the caller.
bool RemoveCopyBeside(const SavePaths& paths)
{
    CopyOwner& owner = dataFileMemory.besideCopy;
    if (owner != CopyOwner::ThisRun)
        return false;
    const bool removed = DeleteFileA(paths.copy) != 0;
    if (removed || GetLastError() == ERROR_FILE_NOT_FOUND)
        owner = CopyOwner::None;
    return removed;
}

// The data file now holds the catalogue: this run's copy goes, and so does
// a recovery copy not yet written. Without a copy of this run there is
// nothing to remove, and its name (the data file's long path spelled out)
// is not worked out at every save.
void RemoveUserCopy(const char* dataPath)
{
    UserCopyPaths paths;
    UserCopyLock lock;
    DropPendingRecoveryCopy();
    if (dataFileMemory.userCopy == CopyOwner::ThisRun && BuildUserCopyPaths(&paths, dataPath))
        RemoveUserCopyFile(paths);
}

// Opens the data file (creating it), cuts it to length 0, writes every
// record and flushes it. Another program that holds it open may share
// reading and writing only, so this open asks for no more.
bool WriteInPlace(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    const bool written = SetEndOfFile(file) && WriteCatalogue(file) && FlushFileBuffers(file);
    CloseHandle(file);
    if (created)
        FlushFolderOf(path);
    return written;
}

// Writes the data file in place, a complete copy of the catalogue kept first
// where the next start looks for it: beside it (from the flushed
// KORVELT.NEW, when the save could write one) or in the user's application
// data. An empty catalogue needs no copy, there being nothing to lose. Where
// no copy can be made anywhere the file is written in place all the same:
// failing the save would lose the run's changes for certain.
bool SaveInPlace(const SavePaths& paths, bool scratchWritten)
{
    UserCopyPaths user;
    if (Catalogue.recordCount > 0 && !(scratchWritten && KeepCopyBeside(paths)) &&
        BuildUserCopyPaths(&user, paths.data))
        KeepUserCopy(user);
    if (scratchWritten)
        DeleteFileA(paths.scratch);  // still there when it did not become the copy
    if (!WriteInPlace(paths.data))
        return false;
    if (RemoveCopyBeside(paths))
        FlushFolderOf(paths.copy);
    RemoveUserCopy(paths.data);
    return true;
}

// A copy that an earlier run kept, as the load read it; the one taken stays
// here until its records are loaded.
DataFileBytes keptCopy;

// The first name aside for the copy that no file has (and that is not
// taken, when given), "" when none is free.
void FindAsidePath(char (&aside)[MAX_PATH], const char* copyPath, const char* taken = "")
{
    for (unsigned number = 1; number <= MaxAsideNumber; ++number) {
        if (BuildAsidePath(aside, sizeof aside, copyPath, number) && NoFileAt(aside) &&
            strcmp(aside, taken) != 0)
            return;
    }
    aside[0] = '\0';
}

// True when the folder of path takes a new file, as a save's KORVELT.NEW and
// the backup made through it need: the file is made and goes again.
bool FolderTakesNewFile(const char* scratchPath)
{
    HANDLE file = CreateFileA(scratchPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;  // an earlier save's, in a folder that took it
    CloseHandle(file);
    return true;
}

// True when the file's whole records are the first records of the copy:
// it holds nothing that the copy lacks (an empty file, or one that a save
// in place stopped writing after them).
bool RecordsStartTheCopy(const DataFileBytes& file, const DataFileBytes& copy)
{
    const size_t whole = file.size / StoredRecordSize * StoredRecordSize;
    return whole <= copy.size && memcmp(file.bytes, copy.bytes, whole) == 0;
}

// True when the file holds a tape worth going back to.
bool HoldsATape(const DataFileBytes& file)
{
    return file.size >= StoredRecordSize && !HoldsOnlyABlankTape(file);
}

// What the start knows while it decides about the copies.
struct StartContext {
    const DataFileBytes* dataFile;  // as the load read it
    bool dataFileExists;
    bool folderTakesNewFile;
    const UserCopyPaths* user;  // nullptr without the application data
    KeptCopyQuestion ask;
    bool backupAfterYes;  // set when a copy is taken
};

// Before asking: where the data file is kept should Yes take the copy and
// the data file be neither the backup nor held in the copy. It is written
// at once, so that the question can say where; No removes it again. False,
// with keptAt empty, when it cannot be written.
bool KeepDataFileAside(char (&keptAt)[MAX_PATH], const StartContext& start,
                       const char* copyAside)
{
    keptAt[0] = '\0';
    if (start.user == nullptr)
        return false;
    const UserCopyPaths& user = *start.user;
    FindAsidePath(keptAt, user.copy, copyAside);
    if (keptAt[0] == '\0' ||
        (!CreateDirectoryA(user.folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS))
        return false;
    FlushFolderOf(user.folder);
    ClearBlockingAttributes(user.scratch);
    const DataFileBytes& file = *start.dataFile;
    if (WriteNewFileBytes(user.scratch, file.bytes, file.size) == NewFile::Written &&
        MoveDurably(user.scratch, keptAt, false))
        return true;
    DeleteFileA(user.scratch);
    keptAt[0] = '\0';
    return false;
}

// The time of the copy's last write, local, as the question shows it.
CopyTime WrittenAt(const char* path)
{
    CopyTime when = {};
    WIN32_FILE_ATTRIBUTE_DATA data;
    FILETIME local;
    SYSTEMTIME time;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) &&
        FileTimeToSystemTime(&local, &time))
        when = {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute};
    return when;
}

// Decides about whatever stands at a copy's name at start (see LoadCatalogue)
// and sets its owner. True when the copy is taken: its records are in
// keptCopy, and start->backupAfterYes says whether the data file becomes the
// backup. inUserFolder: the copy in the application data, which must name
// this data file if it names one.
bool DecideAboutCopy(const char* copyPath, CopyOwner* owner, bool inUserFolder,
                     StartContext* start)
{
    *owner = OwnerAtStart(copyPath);
    // A folder, or a file that cannot be read, is left alone.
    if (*owner == CopyOwner::None || !ReadWholeFile(copyPath, &keptCopy))
        return false;
    CopyTrailer trailer;
    keptCopy.size = SplitCopyTrailer(keptCopy.bytes, keptCopy.size, &trailer);
    // Another data file's copy (two paths may share a key) is neither offered
    // nor removed: it stays for its own data file's start.
    if (trailer.present &&
        (!inUserFolder || start->user == nullptr ||
         strcmp(trailer.dataPath, start->user->dataFile) != 0))
        return false;
    const DataFileBytes& dataFile = *start->dataFile;
    const bool dataFileExists = start->dataFileExists;
    switch (JudgeKeptCopy(keptCopy.bytes, keptCopy.size, dataFileExists, dataFile.bytes,
                          dataFile.size)) {
    case KeptCopyVerdict::NotACopy:
        return false;
    case KeptCopyVerdict::HoldsNothing:
    case KeptCopyVerdict::SameAsDataFile:
        if (DeleteFileA(copyPath))
            *owner = CopyOwner::None;
        return false;
    case KeptCopyVerdict::Differs:
        break;
    }
    if (start->ask == nullptr)
        return false;
    // What becomes of the data file after Yes. One that a save in place may
    // have left half written (beside a copy that such a save kept) never
    // becomes the backup, nor does any where the folder takes no new file;
    // either is kept in the application data instead, unless the copy holds
    // all of its tapes.
    const bool inCopy = !dataFileExists || RecordsStartTheCopy(dataFile, keptCopy);
    const bool backup = !inCopy && trailer.kind == CopyKind::Recovery &&
                        start->folderTakesNewFile && BecomesTheBackup(dataFile, dataFileExists);
    const bool keep = !inCopy && !backup && HoldsATape(dataFile);
    char aside[MAX_PATH];
    FindAsidePath(aside, copyPath);
    char keptAt[MAX_PATH] = "";
    const bool lost = keep && !KeepDataFileAside(keptAt, *start, aside);
    BaseNameText baseName;
    CopyBaseName(baseName);
    const KeptCopy copy = {baseName,
                           copyPath,
                           keptCopy.size / StoredRecordSize,
                           dataFileExists,
                           dataFile.size / StoredRecordSize,
                           backup,
                           aside,
                           trailer.kind,
                           WrittenAt(copyPath),
                           keptAt,
                           lost,
                           inCopy && HoldsATape(dataFile)};
    if (start->ask(copy)) {
        *owner = CopyOwner::ThisRun;
        start->backupAfterYes = backup;
        return true;
    }
    if (keptAt[0] != '\0')
        RemoveDurably(keptAt);
    if (aside[0] != '\0' && MoveDurably(copyPath, aside, false))
        *owner = CopyOwner::None;
    return false;
}

// True when the file at path is a copy that names another data file than
// spelled: one whose key is the same.
bool NamesAnotherDataFile(const char* path, const char* spelled)
{
    CopyTrailer trailer;
    if (!ReadWholeFile(path, &keptCopy))
        return false;
    SplitCopyTrailer(keptCopy.bytes, keptCopy.size, &trailer);
    return trailer.present && strcmp(trailer.dataPath, spelled) != 0;
}

// Chooses the copy's name in the application data: the first that holds
// this data file's copy, else the first free one, passing over other data
// files' copies. Every name is looked at, so that a copy stays found after
// the one at an earlier name has gone. Where all are another's, the key's
// own name stays and this run keeps no copy there.
bool FindUserCopyName(UserCopyPaths* user, const char* dataPath)
{
    unsigned& step = dataFileMemory.userCopyStep;
    step = 0;
    if (!BuildUserCopyPaths(user, dataPath))
        return false;
    unsigned free = UserCopyNames;
    for (; step < UserCopyNames; ++step) {
        if (!NameUserCopy(user))
            break;
        if (NoFileAt(user->copy)) {
            if (free == UserCopyNames)
                free = step;
        } else if (!NamesAnotherDataFile(user->copy, user->dataFile)) {
            return true;
        }
    }
    step = free == UserCopyNames ? 0 : free;
    return NameUserCopy(user);
}

}  // namespace

bool LoadCatalogue(KeptCopyQuestion ask)
{
    DataFileMemory& memory = dataFileMemory;
    memset(&memory, 0, sizeof memory);
    SavePaths paths;
    if (!BuildSavePaths(&paths)) {
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    const bool noFileAtStart = NoFileAt(paths.data);
    if (!noFileAtStart && !ReadWholeFile(paths.data, &memory.atStart)) {
        // A read that fails, taken for the end of the file, would start the
        // run with the records before the failure, and the run's save would
        // drop the rest.
        ErrorKind = ErrorDataFileRead;
        return false;
    }
    UserCopyPaths user;
    const bool userKnown = FindUserCopyName(&user, paths.data);
    const bool anyCopy = !NoFileAt(paths.copy) || (userKnown && !NoFileAt(user.copy));
    StartContext start = {&memory.atStart,
                          !noFileAtStart,
                          !anyCopy || ask == nullptr || FolderTakesNewFile(paths.scratch),
                          userKnown ? &user : nullptr,
                          ask,
                          false};
    // Once a copy is taken, any other is left for the next start to ask about.
    bool taken = DecideAboutCopy(paths.copy, &memory.besideCopy, false, &start);
    if (userKnown) {
        if (taken)
            memory.userCopy = OwnerAtStart(user.copy);
        else
            taken = DecideAboutCopy(user.copy, &memory.userCopy, true, &start);
    }
    // Without a data file or a copy, the empty catalogue makes an empty file.
    if (noFileAtStart && !taken && !SaveCatalogue())
        return false;

    memory.onDisk = memory.atStart;
    if (!(noFileAtStart && taken))
        RememberDataFile(paths.data);
    const DataFileBytes& records = taken ? keptCopy : memory.atStart;
    if (!LoadStoredRecords(records.bytes, records.size))
        return false;
    memory.backupPending =
        taken ? start.backupAfterYes : BecomesTheBackup(memory.atStart, !noFileAtStart);
    memory.blankTapeCounts = !noFileAtStart && !taken;
    return true;
}

void CountStartTapeAsSaved()
{
    DataFileMemory& memory = dataFileMemory;
    memory.startTapeKnown = memory.blankTapeCounts && Catalogue.recordCount == 1;
    if (memory.startTapeKnown)
        StoreCatalogue(memory.startTape);
}

bool DataFileHolds(const unsigned char* bytes, size_t size)
{
    const DataFileMemory& memory = dataFileMemory;
    return (size == memory.onDisk.size && memcmp(bytes, memory.onDisk.bytes, size) == 0) ||
           (memory.startTapeKnown && size == sizeof memory.startTape &&
            memcmp(bytes, memory.startTape, size) == 0);
}

bool SaveCatalogue()
{
    SavePaths paths;
    if (!BuildSavePaths(&paths)) {
        ErrorKind = ErrorDataFileWrite;
        return false;
    }
    // A read-only file left at the name a save writes would block every save.
    ClearBlockingAttributes(paths.scratch);
    // Tried at every save until made: once the data file is saved, the
    // backup is the only copy of the file as the run found it.
    KeepStartFile(paths);
    if (FileHoldsCatalogue(paths.data)) {
        RemoveUserCopy(paths.data);  // a recovery copy of changes since undone
        return true;
    }
    // A read-only data file would refuse to be replaced.
    ClearBlockingAttributes(paths.data);
    saving.size = StoreCatalogue(saving.bytes);

    const NewFile scratch = WriteNewFile(paths.scratch, WriteCatalogue);
    bool saved = false;
    if (scratch == NewFile::Written && MoveFileExA(paths.scratch, paths.data, ReplaceFlags)) {
        RemoveCopyBeside(paths);
        FlushFolderOf(paths.data);
        RemoveUserCopy(paths.data);
        saved = true;
    } else if (scratch != NewFile::Failed) {
        saved = SaveInPlace(paths, scratch == NewFile::Written);
    }
    if (!saved) {
        ErrorKind = ErrorDataFileWrite;
        return false;
    }
    DataFileMemory& memory = dataFileMemory;
    memory.onDisk.size = saving.size;
    memcpy(memory.onDisk.bytes, saving.bytes, saving.size);
    RememberDataFile(paths.data);
    return true;
}
