// The main window's toolbar: buttons with tooltips along the top.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The toolbar, or null when it could not be created.
extern HWND mainToolbar;

void CreateMainToolbar(HWND mainWindow);
// The height of the toolbar's client area in pixels, 0 without a toolbar.
int MainToolbarHeight();
// Answers TTN_NEEDTEXTA: the tooltip loads the string resource whose number
// is the button's command ID.
void GiveToolTipText(TOOLTIPTEXTA* tip);
