// Program-wide state of the shell: the instance handle and the main window,
// and the start and end of a run. Who the program is (its title and file
// information) is in common/programidentity.h, for every room.
#pragma once

#include <windows.h>

extern HINSTANCE programInstance;
// Null until the main window's creation returns, and again from its WM_CLOSE.
extern HWND mainWindow;

// Start-up steps: nonzero on success.
int CheckProgramFile();
int LoadCatalogueOrReport();
int SelectFirstRecord();

// Registers the main window's class, named by programFileInfo.baseName, with
// the program's icon in both sizes, the arrow cursor and menu 106.
bool RegisterMainWindowClass();

// Saves the catalogue; a failure is reported with the close flag.
bool SaveCatalogueOrReport();

// Registers the main window class, creates the main window at the stored
// rectangle (with its toolbar and list) and shows it, painted. Null, with
// nothing shown, when the class or the window cannot be made.
HWND OpenMainWindow(int showCommand);

// The whole run: start-up steps, main window, message loop, end of run.
// Returns the exit code.
int RunProgram(HINSTANCE instance, int showCommand);

// What the main window does on WM_CLOSE before its default handling:
// forget the main window and keep its rectangle in the Size setting.
void KeepMainWindowState(HWND window);
