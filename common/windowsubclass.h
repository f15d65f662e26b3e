// Subclassing a control: a window procedure of our own in front of the one
// the control has, which gets what ours does not handle.
#pragma once

#include <windows.h>

// Puts `procedure`, a Unicode window procedure, in front of the window's own,
// which is kept in the window property `name` (one name per kind of
// subclass). False when the window cannot be subclassed.
bool SubclassWindow(HWND window, const wchar_t* name, WNDPROC procedure);

// Hands a message on to the procedure that the subclass `name` stands in
// front of. On WM_NCDESTROY, the window's last message, the property goes.
LRESULT CallPreviousProcedure(const wchar_t* name, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam);
