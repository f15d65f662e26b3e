// Where record nodes come from. The program links nodealloc.cpp; tests may
// link a replacement that fails on demand, to exercise the out-of-memory paths.
#pragma once

struct RecordNode;

// A zero-filled node, or null when memory is exhausted.
RecordNode* AllocateRecordNode();
void FreeRecordNode(RecordNode* node);
