// The complete copies of the catalogue that a save keeps while it writes the
// data file in place, where the next start looks for them. Beside the data
// file a copy is KORVELT.TMP; where that folder takes no new file it goes to
// the user's own local application data, in a folder named after the program
// ("...\AppData\Local\KORVELT"), under a name made from the data file's path,
// so that a copy is only ever offered to the data file it was made for.
#pragma once

#include <cstddef>
#include <cstdint>

// Extensions beside the data file: the data file, the file a save writes
// before it takes the data file's place, the complete copy kept during a
// write in place, and the backup.
constexpr char DataExtension[] = "DAT";
constexpr char ScratchExtension[] = "NEW";
constexpr char CopyExtension[] = "TMP";
constexpr char BackupExtension[] = "BAK";

// A copy that the user chose not to take is kept under a numbered extension,
// "001" to "999", which no save ever writes.
constexpr unsigned MaxAsideNumber = 999;

// A key of the data file's path: the same for every spelling of it that
// differs only in the case of its ASCII letters (the file system ignores
// it); the bytes of double-byte characters are taken as they are. The
// program keys the path in the one spelling that the platform code makes of
// it (every letter in upper case, long names); two data files may still
// share a key, so a copy also names its data file (CopyTrailer).
uint32_t DataFilePathKey(const char* path);

// Why a copy in the user's application data was kept.
enum class CopyKind : uint32_t {
    SaveInPlace = 1,  // a save that wrote the data file in place kept it first
    Recovery = 2,     // a run kept it of every change not yet saved
};

// What a copy in the user's application data carries after its records: the
// data file it was made for, in the one spelling of its path, and why it was
// kept. The start offers a copy only to the data file that it names. A copy
// without it (beside the data file, or from an earlier version) belongs to
// the data file by its name alone.
constexpr size_t CopyTrailerPathSize = 260;
constexpr char CopyTrailerMagic[4] = {'K', 'V', 'C', 'P'};
// The path, NUL-padded; the kind and the records' size, little-endian; the magic.
constexpr size_t CopyTrailerSize = CopyTrailerPathSize + 4 + 4 + sizeof CopyTrailerMagic;
static_assert(CopyTrailerSize < 616, "a trailer is never a whole record");

struct CopyTrailer {
    bool present;
    char dataPath[CopyTrailerPathSize];  // NUL-terminated
    CopyKind kind;
};

// Writes the trailer after recordsSize bytes of records in bytes (which must
// have CopyTrailerSize bytes of room there); returns the whole size. False
// (nothing written) when dataPath does not fit.
bool AppendCopyTrailer(unsigned char* bytes, size_t recordsSize, const char* dataPath,
                       CopyKind kind, size_t* size);
// The size of the records in a copy of size bytes, and its trailer: size
// itself, with trailer->present false, when it ends in none.
size_t SplitCopyTrailer(const unsigned char* bytes, size_t size, CopyTrailer* trailer);

// "<userFolder>\<baseName>" into dest (destSize bytes). False, with dest
// empty, when it does not fit.
bool BuildUserCopyFolder(char* dest, size_t destSize, const char* userFolder,
                         const char* baseName);

// "<userFolder>\<baseName>\<baseName>-<key as eight hex digits>.<extension>".
// False, with dest empty, when it does not fit.
bool BuildUserCopyPath(char* dest, size_t destSize, const char* userFolder, const char* baseName,
                       uint32_t key, const char* extension);

// The name aside number n (1 to MaxAsideNumber) of a copy: its path with
// the number in place of the extension ("...\\KORVELT.TMP" gives
// "...\\KORVELT.001"). False, with dest empty, when the copy's path does
// not end in ".TMP" or the name does not fit.
bool BuildAsidePath(char* dest, size_t destSize, const char* copyPath, unsigned number);

// What the start makes of a file found at a copy's name, against the data
// file's bytes (dataFileExists false: there is no data file).
enum class KeptCopyVerdict {
    NotACopy,        // no catalogue: a fragment at its end, or more than 64 records
    HoldsNothing,    // empty: removed
    SameAsDataFile,  // removed: the data file holds it all
    Differs,         // the user is asked whether to take it
};
KeptCopyVerdict JudgeKeptCopy(const unsigned char* copy, size_t copySize, bool dataFileExists,
                              const unsigned char* dataFile, size_t dataFileSize);

// A time as the question shows it.
struct CopyTime {
    unsigned year, month, day, hour, minute;
};

// A copy that differs from the data file, as the start's question tells of
// it. Texts in code page 932.
struct KeptCopy {
    const char* baseName;     // names the data file and the backup
    const char* path;         // where the copy is
    size_t records;
    bool dataFileExists;
    size_t dataFileRecords;
    bool dataFileBecomesBackup;  // after Yes, the first save keeps it as the backup
    const char* asidePath;    // where it is kept when not taken; "" when no name is free
    CopyKind kind;
    CopyTime written;         // when the copy was written, local time
    // After Yes, where the data file as it is now is kept instead of the
    // backup (a folder that takes no new file keeps no backup; a file a save
    // in place may have left half written never becomes one); "" when it
    // needs no keeping. dataFileLost: it needs keeping and no name is free.
    const char* dataFileKeptAt;
    bool dataFileLost;
    bool dataFileInCopy;  // the data file's tapes are all in the copy
};

// Fits any copy's text with three paths of up to MAX_PATH bytes.
constexpr size_t KeptCopyQuestionSize = 1536;

// The question: what is left, why, from when, where, how it differs from
// the data file, and what Yes (take it) and No (keep it aside) do.
void FormatKeptCopyQuestion(char (&text)[KeptCopyQuestionSize], const KeptCopy& copy);
