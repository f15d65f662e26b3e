// Record writer for tests, replacing catalogue/datafilewrite.cpp at link time.
#include "support/failingwrite.h"

#include "catalogue/datafilecodec.h"
#include "catalogue/datafilewrite.h"
#include "support/seamreset.h"

namespace {
// Passes record writes to the file until a budget of whole records is used up.
int successesLeft = -1;  // -1: never fail
}

void FailWritesAfter(int successes) { successesLeft = successes; }
void AllowAllWrites() { successesLeft = -1; }
const SeamResetEntry reset(AllowAllWrites);

bool WriteStoredRecords(HANDLE file, const unsigned char* bytes, DWORD size)
{
    DWORD wanted = size;
    if (successesLeft >= 0) {
        // With 2 successes left and 5 records to write, 2 reach the file, the budget drops to 0
        // and the call fails. It never falls below 0, so counting down cannot reach the -1 that
        // lifts the limit.
        const DWORD records = size / StoredRecordSize;
        const DWORD allowed = static_cast<DWORD>(successesLeft);
        if (records > allowed)
            wanted = allowed * StoredRecordSize;
        successesLeft -= static_cast<int>(records < allowed ? records : allowed);
    }
    DWORD written = 0;
    if (wanted > 0 && (!WriteFile(file, bytes, wanted, &written, nullptr) || written != wanted))
        return false;
    return wanted == size;
}
