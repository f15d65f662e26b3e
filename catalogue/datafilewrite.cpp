// The data file's record write, straight to WriteFile.
#include "catalogue/datafilewrite.h"

bool WriteStoredRecord(HANDLE file, const TapeRecord& stored)
{
    DWORD written = 0;
    return WriteFile(file, &stored, sizeof stored, &written, nullptr) && written == sizeof stored;
}
