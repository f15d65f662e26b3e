// Data file reader for tests, replacing catalogue/datafileread.cpp at link time.
#include "support/failingread.h"

#include "catalogue/datafileread.h"
#include "support/seamreset.h"

namespace {
// Passes reads on to ReadFile while a countdown set by the test lasts; at 0 it stays there and
// reads fail.
int successesLeft = -1;  // -1: never fail
}

void FailReadsAfter(int successes) { successesLeft = successes; }
void AllowAllReads() { successesLeft = -1; }
const SeamResetEntry reset(AllowAllReads);

bool ReadStoredBytes(HANDLE file, void* buffer, DWORD size, DWORD* got)
{
    *got = 0;
    if (successesLeft == 0) {
        // Sets an error code as a real failed read would, for callers that ask GetLastError.
        SetLastError(ERROR_CRC);
        return false;
    }
    if (successesLeft > 0)
        --successesLeft;
    return ReadFile(file, buffer, size, got, nullptr) != 0;
}
