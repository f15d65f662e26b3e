// The common dialogs (comdlg32), loaded on first use: the library brings the
// shell's DLLs along, which as an import would lengthen every start of the
// program (by about 8 ms under Wine) for dialogs that most runs never open.
// The seal fonts and colours and the CSV files choose through them.
#pragma once

#include <windows.h>

#include "common/moduleentry.h"

// The comdlg32 module, loaded the first time; null when it cannot be had.
HMODULE CommonDialogsModule();

// A comdlg32 export, typed: CommonDialog<decltype(&ChooseFontA)>("ChooseFontA");
// null when the library or the export cannot be had.
template <typename Function>
Function CommonDialog(const char* name)
{
    return ModuleEntry<Function>(CommonDialogsModule(), name);
}
