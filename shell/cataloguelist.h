// The catalogue list of the main window (one row per record, in list order;
// its focused row is the current record) and the record commands.
#pragma once

#include <windows.h>

// The list view, or null when it could not be created; then the list
// commands do nothing.
extern HWND catalogueList;

void CreateCatalogueList(HWND mainWindow);
// Inserts the row of the record at index; false when there is no such record.
bool InsertListRow(int index);
// Sets every column of the existing row index from its record.
void RefreshListRow(int index);
// Appends a record with the new-record defaults, makes it the current record
// and inserts its row; reports its own failure. Does not set currentIndex.
bool AppendBlankRecord();
void EditCurrentRecord(HWND mainWindow);
int CopySelectedRecords();
int DeleteSelectedRecords();
