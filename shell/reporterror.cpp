// ReportError.
#include "shell/reporterror.h"

#include <windows.h>

#include "common/errorkind.h"
#include "shell/program.h"

namespace {

// While the main window exists, the message belongs to the window in the
// foreground, which may be one of our dialogs. A foreground window of another
// program is never taken: the close flag would close it. Our main window
// stands in for it.
HWND ChooseMessageOwner()
{
    if (mainWindow == nullptr)
        return nullptr;
    HWND foreground = GetForegroundWindow();
    DWORD processId = 0;
    if (foreground != nullptr)
        GetWindowThreadProcessId(foreground, &processId);
    return processId == GetCurrentProcessId() ? foreground : mainWindow;
}

}  // namespace

void ReportError(uint32_t jcCode)
{
    HWND owner = ChooseMessageOwner();
    char text[ErrorMessageSize];
    FormatErrorMessage(text, ErrorKind, jcCode);
    MessageBoxA(owner, text, nullptr, MB_ICONWARNING);
    if (owner != nullptr && (jcCode & JcCloseFlag) != 0)
        SendMessageA(owner, WM_CLOSE, 0, 0);
}
