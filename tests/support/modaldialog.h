// Modal dialogs in in-process tests: a dialog run as the program runs it
// (DialogBoxParamA) and driven from inside its own message loop, through a
// thread timer that the loop dispatches.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Opens dialog template `id` of the test program with `procedure` and its
// creation parameter `parameter`, runs `drive` once the dialog shows (found
// as the thread's visible dialog that holds control `markerControl`), then
// closes it with its close button (IDCANCEL). Returns the dialog's result.
INT_PTR RunModalDialog(int id, DLGPROC procedure, int markerControl,
                       std::function<void(HWND dialog)> drive, LPARAM parameter = 0);

// Arms `drive` for the next dialog of this thread that shows and holds
// control `markerControl` (a dialog the code under test opens, such as a
// common dialog); `drive` ends it as it likes.
void WhenDialogShows(int markerControl, std::function<void(HWND dialog)> drive);

// Clicks a button as the user does.
void Click(HWND dialog, int button);
// The texts of a combo box's list, in list order.
std::vector<std::string> ComboEntries(HWND dialog, int comboBox);
