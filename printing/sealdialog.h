// The seal print dialog, 103.
#pragma once

#include <windows.h>

INT_PTR CALLBACK SealPrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
