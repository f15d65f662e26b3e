// The data file's read, straight to ReadFile.
#include "catalogue/datafileread.h"

bool ReadStoredBytes(HANDLE file, void* buffer, DWORD size, DWORD* got)
{
    return ReadFile(file, buffer, size, got, nullptr) != 0;
}
