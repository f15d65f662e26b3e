// The record editor, dialog 101: pages through the catalogue from the current
// record, storing each page into its record.
#pragma once

#include <windows.h>

INT_PTR CALLBACK RecordEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the name lists and sets the text limits and the up-down ranges.
void InitRecordEditor(HWND dialog);
// Shows the current record and its page number.
void ShowRecord(HWND dialog);
// Takes the page's values into the current record and refreshes its list row.
void StoreRecord(HWND dialog);
// Stores the page and moves to the record at target, appending a blank record
// when target is one past the last. False when the page stays as it was.
bool GoToPage(HWND dialog, int target);
