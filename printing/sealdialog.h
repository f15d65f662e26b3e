// The seal print dialog, 103.
#pragma once

#include <windows.h>

// What the dialog needs of the catalogue list, which lies above the printing.
// Handed over as the dialog's creation parameter (DialogBoxParamA's lParam);
// never null, and it outlives the dialog.
struct SealDialogTapes {
    // The catalogue indices (from 0) of the tapes on the selected rows, in
    // the order the list shows them: fills tapes[capacity] and gives how
    // many.
    int (*selectedTapes)(int* tapes, int capacity);
};

// The set of the sheet's grid that the next print starts at, from 1: the
// one the user last typed or spun in the dialog, or the one a print last
// used, kept for the run and not stored. The dialog shows it as the nearest
// of the shown sheet's sets.
extern int sealStartSet;

INT_PTR CALLBACK SealPrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
