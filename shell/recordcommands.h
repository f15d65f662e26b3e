// The record commands of the main window: edit (40001), delete (40002) and
// copy (40003), and the appending of a blank record with its row. They keep
// the list rows and the catalogue in step.
#pragma once

#include <windows.h>

#include "catalogue/recordeditor.h"

// What the record editor tells the list: a stored page refreshes its record's
// row; a page past the last appends a blank record (AppendBlankRecord). Its
// pages are the list's rows (RowOfTape, TapeOfRow).
extern const RecordEditorOwner CatalogueListOwner;

// Appends a record with the new-record defaults, makes it the current record
// and inserts its row; reports its own failure. Does not set currentIndex.
bool AppendBlankRecord();
// Opens the record editor over the current record; nothing without a list or
// a current record.
void EditCurrentRecord(HWND mainWindow);
// Copy and delete act on the selected rows; each returns how many records it
// copied or deleted.
int CopySelectedRecords();
int DeleteSelectedRecords();
