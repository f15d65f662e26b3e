// The catalogue list of the main window: one row per record, in list order;
// its focused row is the current record. The record commands that change the
// rows are in recordcommands.h.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The list view, or null when it could not be created; then the list
// commands do nothing.
extern HWND catalogueList;

void CreateCatalogueList(HWND mainWindow);
// Inserts the row of the record at index; false when there is no such record.
bool InsertListRow(int index);
// Sets every column of the existing row index from its record.
void RefreshListRow(int index);

// What the main window hands the list.
// Moves the list under the toolbar, filling the rest of the client area.
void LayoutCatalogueList(int clientWidth, int clientHeight, int toolbarHeight);
// Keeps the column widths in ListHdrWidth (low 16 bits), on WM_CLOSE.
void KeepListColumnWidths();
// The cursor rule on LVN_ITEMCHANGED: a row taking the focus becomes the
// current record; a change without the focus bit moves nothing.
void FollowFocusedRow(const NMLISTVIEW* change);
// NM_DBLCLK: a double click on a row edits its record.
void EditOnDoubleClick();
// WM_CONTEXTMENU at the (signed) screen position in lParam: over a row, the
// menu bar's 編集 popup; elsewhere, or from the keyboard (-1), nothing.
void ShowListPopupMenu(HWND mainWindow, LPARAM screenPosition);

// Sets the state bits of mask on row to those of state.
void SetRowState(int row, UINT state, UINT mask);
// The selected rows in list order: fills rows[capacity], gives how many (none
// without a list control).
int SelectedListRows(int* rows, int capacity);
