// libFuzzer target: any bytes up to their first NUL as a path for the split
// behind GetFileInfo, with code page 932 lead bytes and with none. Every part
// must end inside its field, and the parts must give the path back whole
// whenever none of them was cut to its field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/textfield.h"
#include "fileinfo/pathsplit.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool NoLeadBytes(unsigned char)
{
    return false;
}

// The length of a part, which must be terminated inside its field.
size_t PartLength(const char* field, size_t fieldSize)
{
    const void* nul = memchr(field, '\0', fieldSize);
    Require(nul != nullptr);
    return static_cast<size_t>(static_cast<const char*>(nul) - field);
}

void CheckSplit(const std::string& path, LeadBytePredicate isLeadByte)
{
    FileInfoRecord record;
    memset(&record, 0x7E, sizeof record);
    SplitPath(path.c_str(), &record, isLeadByte);

    const size_t drive = PartLength(record.drive, sizeof record.drive);
    const size_t directory = PartLength(record.directory, sizeof record.directory);
    const size_t baseName = PartLength(record.baseName, sizeof record.baseName);
    const size_t extension = PartLength(record.extension, sizeof record.extension);
    // The split fills only its four parts.
    for (const unsigned char byte : std::string(record.fullPath, sizeof record.fullPath))
        Require(byte == 0x7E);

    Require(drive == 0 || (drive == 2 && path.compare(0, 2, record.drive) == 0));
    Require(extension == 0 || record.extension[0] == '.');
    const bool cut = directory == PathPartSize - 1 || baseName == PathPartSize - 1 ||
                     extension == PathPartSize - 1;
    if (cut)
        return;
    const std::string whole = std::string(record.drive) + record.directory + record.baseName +
                              record.extension;
    Require(whole == path);
    Require(directory == 0 || record.directory[directory - 1] == '\\' ||
            record.directory[directory - 1] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    CheckSplit(path, IsCp932LeadByte);
    CheckSplit(path, NoLeadBytes);
    return 0;
}
