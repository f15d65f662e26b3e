// Splitting a path into drive, directory, base name and extension, aware of
// double-byte characters: a trail byte 0x5C ("\" in ASCII) is never taken for
// a separator. Pure code; the caller says which bytes are lead bytes.
#pragma once

#include "fileinfo/fileinforecord.h"

using LeadBytePredicate = bool (*)(unsigned char byte);

// Fills record->drive, directory, baseName and extension from path (NUL
// terminated). Each part is cut at its field width less one and terminated.
void SplitPath(const char* path, FileInfoRecord* record, LeadBytePredicate isLeadByte);

// The path's file name, its base name and extension as SplitPath splits them:
// what follows its last "\" or "/", or its drive where it has none. Points
// into path.
const char* FileNameOf(const char* path, LeadBytePredicate isLeadByte);
inline char* FileNameOf(char* path, LeadBytePredicate isLeadByte)
{
    return path + (FileNameOf(static_cast<const char*>(path), isLeadByte) - path);
}
