// The seal print: the current record's selected seals, measured against the
// sheet's widths and printed at its millimetre positions.
#pragma once

#include <windows.h>

// sheetName: code page 932, at most 255 bytes; owner owns any message.
void PrintSeals(const char* sheetName, HWND owner);
