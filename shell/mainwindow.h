// The main window's procedure, in two levels: MainWindowProc does the frame's
// own work and hands the rest to MainCommandHandler (the list and the
// commands), whose answer -1 asks for the default window procedure.
#pragma once

#include <windows.h>

#include "printing/sealdialog.h"
#include "settings/sheetdialog.h"

// What the sheet settings dialog is handed: the default printer as found at
// start (FoundDefaultPrinter) and the test print (PrintTestSheet).
extern const SheetDialogPrinter SheetDialogDefaultPrinter;
// What the seal print dialog is handed: the tapes of the list's selected
// rows (SelectedTapes).
extern const SealDialogTapes SealDialogListSelection;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MainCommandHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
