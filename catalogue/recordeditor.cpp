// Placeholder for the record editor, dialog 101, until the editor itself is
// written: there is no dialog 101 yet, so opening it fails and the edit
// command opens nothing. The editor replaces this whole file.
#include "catalogue/recordeditor.h"

INT_PTR CALLBACK RecordEditorProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
