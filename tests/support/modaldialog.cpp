// RunModalDialog and its helpers.
#include "support/modaldialog.h"

namespace {

struct PendingDialog {
    int markerControl;
    std::function<void(HWND)> drive;
};
PendingDialog pending;

BOOL CALLBACK FindPendingDialog(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window) ||
        GetDlgItem(window, pending.markerControl) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK DriveOpenDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPendingDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr)
        return;  // not shown yet: the timer comes again
    KillTimer(nullptr, timer);
    // Taken out first: the drive may arm the next dialog.
    const std::function<void(HWND)> drive = std::move(pending.drive);
    drive(dialog);
}

}  // namespace

void WhenDialogShows(int markerControl, std::function<void(HWND dialog)> drive)
{
    pending = {markerControl, std::move(drive)};
    SetTimer(nullptr, 0, 20, DriveOpenDialog);
}

INT_PTR RunModalDialog(int id, DLGPROC procedure, int markerControl,
                       std::function<void(HWND dialog)> drive, LPARAM parameter)
{
    WhenDialogShows(markerControl, [drive](HWND dialog) {
        drive(dialog);
        Click(dialog, IDCANCEL);
    });
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr, procedure,
                           parameter);
}

void Click(HWND dialog, int button)
{
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

std::vector<std::string> ComboEntries(HWND dialog, int comboBox)
{
    std::vector<std::string> entries;
    const LRESULT count = SendDlgItemMessageA(dialog, comboBox, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = {};
        const LRESULT length = SendDlgItemMessageA(dialog, comboBox, CB_GETLBTEXTLEN, i, 0);
        if (length >= 0 && length < static_cast<LRESULT>(sizeof text))
            SendDlgItemMessageA(dialog, comboBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}
