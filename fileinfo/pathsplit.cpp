// The path split behind GetFileInfo.
#include "fileinfo/pathsplit.h"

#include <cstring>

namespace {

// Copies [begin, end) into a field of fieldSize bytes, cut to fit, terminated.
void CopyPart(char* field, size_t fieldSize, const char* begin, const char* end)
{
    size_t length = static_cast<size_t>(end - begin);
    if (length > fieldSize - 1)
        length = fieldSize - 1;
    memcpy(field, begin, length);
    field[length] = '\0';
}

// The character after the one at p: a lead byte takes its trail byte along,
// a lone lead byte at the end only itself.
const char* NextCharacter(const char* p, LeadBytePredicate isLeadByte)
{
    return isLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? p + 2 : p + 1;
}

bool HasDrive(const char* path)
{
    return path[0] != '\0' && path[1] == ':';
}

}  // namespace

void SplitPath(const char* path, FileInfoRecord* record, LeadBytePredicate isLeadByte)
{
    const char* rest = path;
    if (HasDrive(path)) {
        CopyPart(record->drive, sizeof record->drive, path, path + 2);
        rest = path + 2;
    } else {
        record->drive[0] = '\0';
    }

    const char* fileName = FileNameOf(path, isLeadByte);
    const char* dot = nullptr;
    const char* p = fileName;
    for (; *p != '\0'; p = NextCharacter(p, isLeadByte)) {
        if (!isLeadByte(static_cast<unsigned char>(*p)) && *p == '.')
            dot = p;
    }

    CopyPart(record->directory, sizeof record->directory, rest, fileName);
    if (dot != nullptr) {
        CopyPart(record->baseName, sizeof record->baseName, fileName, dot);
        CopyPart(record->extension, sizeof record->extension, dot, p);
    } else {
        CopyPart(record->baseName, sizeof record->baseName, fileName, p);
        record->extension[0] = '\0';
    }
}

const char* FileNameOf(const char* path, LeadBytePredicate isLeadByte)
{
    const char* fileName = HasDrive(path) ? path + 2 : path;
    for (const char* p = fileName; *p != '\0'; p = NextCharacter(p, isLeadByte)) {
        if (!isLeadByte(static_cast<unsigned char>(*p)) && (*p == '\\' || *p == '/'))
            fileName = p + 1;
    }
    return fileName;
}
