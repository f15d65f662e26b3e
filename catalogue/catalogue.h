// The tape catalogue: one global, ordered, doubly linked list of at most 64
// records, with its count and cursor, and the name tables of the record's
// index fields. Used on the UI thread only. Operations that fail set
// ErrorKind and leave reporting to their callers.
#pragma once

#include <cstdint>

#include "catalogue/taperecord.h"

constexpr int MaxRecords = 64;

struct RecordNode {
    RecordNode* next;  // null at the last record
    RecordNode* prev;  // null at the first record
    TapeRecord data;
};

struct CatalogueState {
    RecordNode* firstRecord;    // null when the list is empty
    uint16_t recordCount;       // 0..MaxRecords
    RecordNode* currentRecord;  // the record the editor shows and printing prints
    uint16_t currentIndex;      // position of currentRecord in the list
};

extern CatalogueState Catalogue;

// Links record between prev and next (either may be null); a null prev makes
// it the first record. Does not change recordCount.
void LinkRecord(RecordNode* prev, RecordNode* record, RecordNode* next);
// Takes record out of the list; its own links are left as they were.
void UnlinkRecord(RecordNode* record);

// The record at index, or null when index < 0 or index >= recordCount.
RecordNode* RecordAt(int index);
// The index of record in the list, or -1 when it is not linked there (null
// included). Only compares the pointer.
int IndexOfRecord(const RecordNode* record);

// A zero-filled record, counted but not linked; null with ErrorKind 4 when the
// list is full, or the out-of-memory kind when allocation fails.
RecordNode* NewRecord();
// A new record linked at the end; null with the ErrorKind of NewRecord.
RecordNode* AppendRecord();
// Copies the record at an existing index (all 616 bytes) to index + 1.
bool InsertRecordCopy(int index);
// Unlinks and frees the record at an existing index. Does not move the cursor.
bool DeleteRecord(int index);

// The names of the index fields; null outside each table.
const char* CategoryName(int index);
const char* SourceName(int index);
const char* RecordingFormatName(int index);

// Category 3, source 2 and the current local year; nothing else changes.
void SetNewRecordDefaults(RecordNode* record);
