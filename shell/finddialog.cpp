// 検索: the dialog that takes the text, and the search over the list's rows.
#include "shell/finddialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "common/editlimit.h"
#include "common/messagebox.h"
#include "common/programidentity.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"

char findText[SearchTextMaxBytes + 1];

namespace {

// 「text」 and the rest of the message, with room for the longest text.
constexpr size_t NotFoundMessageSize = SearchTextMaxBytes + 64;

void TellNotFound(HWND owner, const char* text)
{
    char message[NotFoundMessageSize];
    snprintf(message, sizeof message, "「%s」は見つかりません。", text);
    ShowInformation(owner, message, TitleText);
}

void SelectRowAlone(int row)
{
    SetRowState(-1, 0, LVIS_SELECTED);
    // The list answers with LVN_ITEMCHANGED: the row's tape becomes current.
    SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageA(catalogueList, LVM_ENSUREVISIBLE, row, FALSE);
}

INT_PTR OnInitDialog(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, IDC_FIND_TEXT);
    LimitEditToBytes(edit, SearchTextMaxBytes);
    SetWindowTextA(edit, findText);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return FALSE;  // the focus is set
}

// 次を検索 (and Enter): the dialog closes on a find; a text found nowhere is
// told and stays, selected, for another try. An empty field finds nothing.
INT_PTR OnFindNext(HWND dialog)
{
    char text[SearchTextMaxBytes + 1];
    GetDlgItemTextA(dialog, IDC_FIND_TEXT, text, sizeof text);
    if (text[0] == '\0') {
        MessageBeep(MB_OK);
        return TRUE;
    }
    memcpy(findText, text, sizeof findText);
    if (SelectNextTapeHolding(dialog, text)) {
        EndDialog(dialog, 1);
    } else {
        SendDlgItemMessageA(dialog, IDC_FIND_TEXT, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, IDC_FIND_TEXT));
    }
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:     return OnFindNext(dialog);
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;  // キャンセル, Esc, the close box
    default:       return FALSE;
    }
}

}  // namespace

bool SelectNextTapeHolding(HWND owner, const char* text)
{
    if (catalogueList == nullptr)
        return false;
    const int rows = static_cast<int>(SendMessageA(catalogueList, LVM_GETITEMCOUNT, 0, 0));
    const int start = RowOfTape(Catalogue.currentIndex);
    for (int step = 1; step <= rows; ++step) {
        const int row = ((start < 0 ? -1 : start) + step) % rows;
        const RecordNode* record = RecordAt(TapeOfRow(row));
        if (record != nullptr && TapeHolds(record->data, text)) {
            SelectRowAlone(row);
            return true;
        }
    }
    TellNotFound(owner, text);
    return false;
}

void OpenFindDialog(HWND mainWindow)
{
    if (catalogueList == nullptr)
        return;
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_FIND), mainWindow, FindDialogProc, 0);
}

void FindNextTape(HWND mainWindow)
{
    if (findText[0] == '\0')
        OpenFindDialog(mainWindow);
    else
        SelectNextTapeHolding(mainWindow, findText);
}

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND:    return OnCommand(dialog, wParam);
    default:            return FALSE;
    }
}
