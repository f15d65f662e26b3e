// The main window: the frame of the program.
#include "shell/mainwindow.h"

#include "shell/program.h"

namespace {

LRESULT OnClose(HWND window)
{
    KeepMainWindowState(window);
    return DefWindowProcA(window, WM_CLOSE, 0, 0);
}

// The session may end with the process right after this: the catalogue is
// saved, the settings are not.
LRESULT OnEndSession()
{
    SaveCatalogueOrReport();
    return 0;
}

LRESULT OnDestroy()
{
    PostQuitMessage(0);
    return 0;
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:   return OnClose(window);
    case WM_DESTROY: return OnDestroy();
    case WM_ENDSESSION: return OnEndSession();
    default:         return DefWindowProcA(window, message, wParam, lParam);
    }
}
