// MessageBoxWatch.
#include "support/messageboxwatch.h"

namespace {
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int MessageBoxIconId = 0x0014;      // the icon static of a message box
constexpr int WineMessageBoxIconId = 0x0440;  // Wine's (stc1)

// Hidden buttons are left out, so the vector behind param gets only what a user could press. TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectButton(HWND control, LPARAM param)
{
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(control))
        reinterpret_cast<std::vector<int>*>(param)->push_back(GetDlgCtrlID(control));
    return TRUE;
}
}  // namespace

std::string MessageBoxText(HWND box)
{
    char text[1024] = {};
    GetDlgItemTextA(box, MessageBoxTextId, text, sizeof text);
    return text;
}

// A dialog's labels carry the ID 0xFFFF too (IDC_STATIC); what marks a
// message box is its icon static beside the text (every box of the program
// shows an icon).
bool IsMessageBox(HWND window)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 && GetDlgItem(window, MessageBoxTextId) != nullptr &&
           (GetDlgItem(window, MessageBoxIconId) != nullptr ||
            GetDlgItem(window, WineMessageBoxIconId) != nullptr);
}

// script_ is the last member, so it starts after seen_ exists and stops before seen_ is destroyed.
// Its step holds this, which is why a watch can't be copied.
MessageBoxWatch::MessageBoxWatch(int answer)
    : answer_(answer),
      script_(IsMessageBox, [this](HWND box) { Answer(box); }, DialogScript::EachDialog, 30)
{
}

void MessageBoxWatch::Answer(HWND box)
{
    char caption[256] = {};
    GetWindowTextA(box, caption, sizeof caption);
    UINT icon = 0;
    HWND iconControl = GetDlgItem(box, MessageBoxIconId);
    if (iconControl == nullptr)
        iconControl = GetDlgItem(box, WineMessageBoxIconId);
    if (iconControl != nullptr) {
        HICON shown = reinterpret_cast<HICON>(SendMessageA(iconControl, STM_GETICON, 0, 0));
        // LoadIconA returns a shared handle for a system icon, so comparing handles is enough.
        // Another icon leaves 0.
        if (shown == LoadIconA(nullptr, IDI_WARNING))
            icon = MB_ICONWARNING;
        else if (shown == LoadIconA(nullptr, IDI_INFORMATION))
            icon = MB_ICONINFORMATION;
    }
    std::vector<int> buttons;
    EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
    seen_.push_back({MessageBoxText(box), caption, GetWindow(box, GW_OWNER), icon, buttons});
    // Posted after the box has been recorded, so the step is over before the box ends.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
}

std::string SystemMessageBoxCaption()
{
    MessageBoxWatch watch;
    // The call blocks until the watch answers. The icon is required: IsMessageBox turns down a box
    // without one, and nothing would then close it.
    MessageBoxA(nullptr, "a box without a caption", nullptr, MB_OK | MB_ICONINFORMATION);
    return watch.seen().empty() ? std::string() : watch.seen()[0].caption;
}
