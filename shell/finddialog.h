// 検索 (find), dialog 110, and the commands that run it: Ctrl+F opens the
// dialog, whose 次を検索 selects the next tape that holds its text; F3 finds
// the next one again. "Next" follows the rows as the list shows them, from the
// current tape on and round to it.
#pragma once

#include <windows.h>

#include "catalogue/tapesearch.h"

// The text last looked for, kept for the run: F3 looks for it again and the
// dialog opens with it.
extern char findText[SearchTextMaxBytes + 1];

// Ctrl+F: the dialog over the main window.
void OpenFindDialog(HWND mainWindow);
// F3: the next tape that holds findText; without a text, the dialog.
void FindNextTape(HWND mainWindow);
// Selects the next row after the current tape's whose tape holds text (the
// current tape's own last), alone, focused and in sight: true. Found nowhere,
// a message over owner says so and nothing changes: false.
bool SelectNextTapeHolding(HWND owner, const char* text);

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
