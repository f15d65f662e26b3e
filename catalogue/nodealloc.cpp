// Record nodes from the C heap.
#include "catalogue/nodealloc.h"

#include <cstdlib>

#include "catalogue/catalogue.h"

RecordNode* AllocateRecordNode()
{
    return static_cast<RecordNode*>(calloc(1, sizeof(RecordNode)));
}

void FreeRecordNode(RecordNode* node)
{
    free(node);
}
