// The catalogue list of the main window: one row per record; its focused row
// is the current record. A row is not a tape: the rows may stand in another
// order than the catalogue's, so every command goes from a row to its tape
// (TapeOfRow) and back (RowOfTape) here, and nowhere else. The record
// commands that change the rows are in recordcommands.h.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The list view, or null when it could not be created; then the list
// commands do nothing.
extern HWND catalogueList;

void CreateCatalogueList(HWND mainWindow);
// On the main window's WM_DESTROY: frees what the list holds beside its
// window (the header's sort arrows); the window itself goes with its parent.
void ReleaseCatalogueList();
// Inserts a row for the record at catalogue index tape, at position row (the
// end when row is -1 or past it); false when there is no such record or the
// list refused the row.
bool InsertListRow(int tape, int row);
// Sets every column of the row of the record at index tape from its record.
void RefreshListRow(int tape);

// Rows and tapes. Each row holds its record (its lParam), so a row keeps its
// tape while copies and deletes move the tapes' indices.
// The catalogue index of the tape on row, or -1 for no row or no tape.
int TapeOfRow(int row);
// The row that shows the tape at catalogue index tape, or -1.
int RowOfTape(int tape);
// The catalogue indices of the tapes on the selected rows, in the order the
// rows stand: fills tapes[capacity], gives how many (none without a list).
int SelectedTapes(int* tapes, int capacity);

// The rows' order, a view only: the catalogue keeps its own. ListSort says
// which column orders the rows, and which way. Equal texts keep the
// catalogue's order, either way, so a copy stays under its original.
// LVN_COLUMNCLICK: the first click on a column sorts by it ascending, the next
// descending, the next puts the catalogue's order back.
void SortByColumn(int column);
// Puts the rows in the order ListSort asks for again (after texts changed or
// rows came), with the arrow in its column's header; the focused row stays in
// sight.
void SortListRows();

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

// Sets the state bits of mask on row to those of state (every row for -1).
void SetRowState(int row, UINT state, UINT mask);
// Sets them on the row of the tape at catalogue index tape.
void SetTapeRowState(int tape, UINT state, UINT mask);
