// Record writer for tests, replacing catalogue/datafilewrite.cpp at link time.
#include "support/failingwrite.h"

#include "catalogue/datafilewrite.h"
#include "support/seamreset.h"

namespace {
// Writes whole records while a countdown set by the test lasts; at 0 it stays there and writes
// fail without touching the file.
int successesLeft = -1;  // -1: never fail
}

void FailWritesAfter(int successes) { successesLeft = successes; }
void AllowAllWrites() { successesLeft = -1; }
const SeamResetEntry reset(AllowAllWrites);

bool WriteStoredRecord(HANDLE file, const TapeRecord& stored)
{
    if (successesLeft == 0)
        return false;
    if (successesLeft > 0)
        --successesLeft;
    DWORD written = 0;
    // A short write counts as a failure too.
    return WriteFile(file, &stored, sizeof stored, &written, nullptr) && written == sizeof stored;
}
