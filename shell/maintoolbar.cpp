// The main window's toolbar: built from the two small colour bitmaps of the
// common controls, its tooltips taken from the string resources that share
// the buttons' command IDs.
#include "shell/maintoolbar.h"

#include "resources/resource.h"
#include "shell/program.h"

HWND mainToolbar;

namespace {

// The standard bitmap is added first, so its indices are the toolbar's own;
// a view bitmap image lies after the standard bitmap's images.
enum class Bitmap { Standard, View };

struct ToolbarButton {
    Bitmap bitmap;
    int image;    // index within its bitmap
    int command;  // 0 for a separator
};

const ToolbarButton ToolbarButtons[] = {
    {Bitmap::View, VIEW_DETAILS, IDM_EDIT_RECORD},
    {Bitmap::Standard, 0, 0},
    {Bitmap::Standard, STD_PRINT, IDM_PRINT_SEALS},
    {Bitmap::Standard, 0, 0},
    {Bitmap::Standard, STD_COPY, IDM_COPY_RECORDS},
    {Bitmap::Standard, STD_DELETE, IDM_DELETE_RECORDS},
};
constexpr int ButtonCount = sizeof ToolbarButtons / sizeof ToolbarButtons[0];

LRESULT AddSystemBitmap(UINT_PTR bitmap)
{
    TBADDBITMAP add = {HINST_COMMCTRL, bitmap};
    // The answer is the index of the bitmap's first image.
    return SendMessageA(mainToolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&add));
}

}  // namespace

void CreateMainToolbar(HWND mainWindow)
{
    mainToolbar = CreateToolbarEx(mainWindow, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS,
                                  IDC_TOOLBAR, 0, nullptr, 0, nullptr, 0, 0, 0, 0, 0,
                                  sizeof(TBBUTTON));
    if (mainToolbar == nullptr)
        return;
    AddSystemBitmap(IDB_STD_SMALL_COLOR);
    const int viewBase = static_cast<int>(AddSystemBitmap(IDB_VIEW_SMALL_COLOR));

    TBBUTTON buttons[ButtonCount] = {};
    for (int i = 0; i < ButtonCount; ++i) {
        const ToolbarButton& button = ToolbarButtons[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        if (button.command == 0) {
            buttons[i].fsStyle = TBSTYLE_SEP;
            continue;
        }
        buttons[i].iBitmap = button.bitmap == Bitmap::View ? viewBase + button.image : button.image;
        buttons[i].idCommand = button.command;
        buttons[i].fsStyle = TBSTYLE_BUTTON;
    }
    SendMessageA(mainToolbar, TB_ADDBUTTONSA, ButtonCount,
                 reinterpret_cast<LPARAM>(buttons));
}

int MainToolbarHeight()
{
    RECT rect;
    if (mainToolbar == nullptr || !GetClientRect(mainToolbar, &rect))
        return 0;
    return rect.bottom;
}

void GiveToolTipText(TOOLTIPTEXTA* tip)
{
    tip->hinst = programInstance;
    tip->lpszText = MAKEINTRESOURCEA(tip->hdr.idFrom);
}
