// Node allocator for tests, replacing catalogue/nodealloc.cpp at link time.
#include "support/failingalloc.h"

#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/nodealloc.h"
#include "support/seamreset.h"

namespace {
// Hands out zeroed heap nodes while a countdown set by the test lasts, then returns null. After
// FailAllocationsAfter(2) it goes 2, 1, 0 and the third call fails; 0 stays 0 until
// AllowAllAllocations.
int successesLeft = -1;  // -1: never fail
}

void FailAllocationsAfter(int successes) { successesLeft = successes; }
void AllowAllAllocations() { successesLeft = -1; }
const SeamResetEntry reset(AllowAllAllocations);

RecordNode* AllocateRecordNode()
{
    if (successesLeft == 0)
        return nullptr;
    if (successesLeft > 0)
        --successesLeft;
    return static_cast<RecordNode*>(calloc(1, sizeof(RecordNode)));
}

void FreeRecordNode(RecordNode* node)
{
    free(node);
}
