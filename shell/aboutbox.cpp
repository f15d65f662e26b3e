// The About box, dialog 108. Its text is formatted when it opens, from the
// title text and the program's own base name.
#include "shell/aboutbox.h"

#include <cstdio>

#include "common/programidentity.h"
#include "resources/resource.h"

namespace {

constexpr char VersionText[] = "Version 0.40";
constexpr char CopyrightLine[] = "Copyright (C) 2026 KORVELT developers";
constexpr size_t AboutTextSize = 256;

INT_PTR OnInitDialog(HWND dialog)
{
    char text[AboutTextSize];
    const int baseNameWidth = sizeof programFileInfo.baseName;
    snprintf(text, sizeof text, "%s\r\r%.*s %s\r\r%s", TitleText, baseNameWidth,
             programFileInfo.baseName, VersionText, CopyrightLine);
    SetDlgItemTextA(dialog, IDC_ABOUT_TEXT, text);
    return FALSE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:      // the OK button, Enter
    case IDCANCEL:  // Esc, the close box
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND:    return OnCommand(dialog, wParam);
    default:            return FALSE;
    }
}
