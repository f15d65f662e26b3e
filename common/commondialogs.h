// The common dialogs (comdlg32), loaded on first use: the library brings the
// shell's DLLs along, which as an import would lengthen every start of the
// program (by about 8 ms under Wine) for dialogs that most runs never open.
// The seal fonts and colours and the CSV files choose through them.
#pragma once

#include <windows.h>

// The address of a comdlg32 export, loading the library the first time;
// null when the library or the export cannot be had.
FARPROC CommonDialogEntry(const char* name);

// The same, typed: CommonDialog<decltype(&ChooseFontA)>("ChooseFontA").
template <typename Function>
Function CommonDialog(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(CommonDialogEntry(name)));
}
