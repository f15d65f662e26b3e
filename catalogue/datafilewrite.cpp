// The data file's write, straight to WriteFile.
#include "catalogue/datafilewrite.h"

bool WriteStoredRecords(HANDLE file, const unsigned char* bytes, DWORD size)
{
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}
