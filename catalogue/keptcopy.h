// The complete copies of the catalogue that a save keeps while it writes the
// data file in place, where the next start looks for them. Beside the data
// file a copy is KORVELT.TMP; where that folder takes no new file it goes to
// the user's own local application data, in a folder named after the program
// ("...\AppData\Local\KORVELT"), under a name made from the data file's path,
// so that a copy is only ever offered to the data file it was made for.
// Pure: names over byte strings.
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
constexpr int MaxAsideNumber = 999;

// A key of the data file's path: the same for every spelling of it that
// differs only in the case of its ASCII letters (the file system ignores
// it); the bytes of double-byte characters are taken as they are.
uint32_t DataFilePathKey(const char* path);

// "<userFolder>\<baseName>" into dest (destSize bytes). False, with dest
// empty, when it does not fit.
bool BuildUserCopyFolder(char* dest, size_t destSize, const char* userFolder,
                         const char* baseName);

// "<userFolder>\<baseName>\<baseName>-<key as eight hex digits>.<extension>".
// False, with dest empty, when it does not fit.
bool BuildUserCopyPath(char* dest, size_t destSize, const char* userFolder, const char* baseName,
                       uint32_t key, const char* extension);

// The extension of aside copy number n ("001"), into a buffer of 4 bytes.
void AsideExtension(char (&extension)[4], int number);
