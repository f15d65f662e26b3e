// The record editor, dialog 101: pages through the catalogue from the current
// record, storing each page into its record. Its pages stand in the order
// its owner shows the tapes in, which need not be the catalogue's.
#pragma once

#include <windows.h>

// What the editor tells the window that lists the catalogue, which lies above
// it. Handed over as the dialog's creation parameter (the lParam of
// DialogBoxParamA or CreateDialogParamA); never null, and it outlives the
// dialog.
struct RecordEditorOwner {
    // The page was stored into the record at index: show that record again.
    void (*recordStored)(int index);
    // A page past the last: append a record with the new-record defaults and
    // make it the current record (currentIndex is the editor's to set);
    // false, reported by the owner, when none could be made.
    bool (*appendBlankRecord)();
    // The page order: the page (from 0) that shows the record at index, and
    // the index of the record on a page; -1 for none. A record appended by
    // appendBlankRecord is on the last page.
    int (*pageOfRecord)(int index);
    int (*recordOnPage)(int page);
};

INT_PTR CALLBACK RecordEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the name lists and sets the text limits and the up-down ranges.
void InitRecordEditor(HWND dialog);
// Shows the current record and its page number.
void ShowRecord(HWND dialog);
// Takes the page's values into the current record and tells the owner.
void StoreRecord(HWND dialog);
// Stores the page and moves to page target (from 0) of the owner's order,
// asking the owner for a blank record when target is one past the last. False
// when the page stays as it was.
bool GoToPage(HWND dialog, int target);

// The session ends, and the process may be gone right after: the page of an
// open editor is stored into its record first, as a page move stores it, so
// that the end of session's save keeps what was typed there. Nothing
// happens without an open editor.
void StoreShownPage();
