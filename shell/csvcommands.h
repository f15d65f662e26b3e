// The main window's CSV commands: the catalogue written to a CSV file, and
// the tapes of a CSV file added at its end. The dialogs choose the file; the
// rest is callable with a path, and tells the user of its outcome in message
// boxes owned by the main window.
#pragma once

#include <windows.h>

// CSV形式で書き出し: the common save dialog (KORVELT.csv in the program's
// folder to start with, the overwrite prompt for an existing file), then
// ExportCatalogueCsvTo. A cancelled dialog does nothing.
void ExportCatalogueCsv(HWND mainWindow);
// CSV形式から追加: the common open dialog, then AddTapesFromCsv.
void ImportCatalogueCsv(HWND mainWindow);

// Writes the catalogue to path; a failure is told. True when written.
bool ExportCatalogueCsvTo(HWND mainWindow, const char* path);
// Reads and checks the file at path whole, then appends all of its tapes and
// their rows, the first of them becoming the current record, and tells how
// many were added; or adds nothing and tells why. Returns the count added.
int AddTapesFromCsv(HWND mainWindow, const char* path);
