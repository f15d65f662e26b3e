// The record editor, dialog 101: pages through the catalogue from the current
// record, storing each page into its record.
#pragma once

#include <windows.h>

INT_PTR CALLBACK RecordEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
