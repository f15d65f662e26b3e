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

}  // namespace

void SplitPath(const char* path, FileInfoRecord* record, LeadBytePredicate isLeadByte)
{
    const char* rest = path;
    if (path[0] != '\0' && path[1] == ':') {
        CopyPart(record->drive, sizeof record->drive, path, path + 2);
        rest = path + 2;
    } else {
        record->drive[0] = '\0';
    }

    const char* fileName = rest;
    const char* dot = nullptr;
    const char* p = rest;
    while (*p != '\0') {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (isLeadByte(byte)) {
            if (p[1] == '\0')
                break;  // a lone lead byte at the end: nothing follows it
            p += 2;
            continue;
        }
        if (byte == '\\' || byte == '/')
            fileName = p + 1;
        else if (byte == '.')
            dot = p;
        ++p;
    }
    const char* end = p + strlen(p);

    CopyPart(record->directory, sizeof record->directory, rest, fileName);
    if (dot != nullptr && dot >= fileName) {
        CopyPart(record->baseName, sizeof record->baseName, fileName, dot);
        CopyPart(record->extension, sizeof record->extension, dot, end);
    } else {
        CopyPart(record->baseName, sizeof record->baseName, fileName, end);
        record->extension[0] = '\0';
    }
}
