// The sheet settings dialog, 105: names, loads, saves and deletes layouts.
#pragma once

#include <windows.h>

INT_PTR CALLBACK SheetSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
