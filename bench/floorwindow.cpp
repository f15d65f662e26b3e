// The floor of the start-up benchmark: the least a Win32 program does to show
// a window. It registers a class, creates one window, shows it and runs a
// message loop until the window is closed. Built a second time with the
// program's own imports (common controls, the registry, Tovin.dll), which
// it loads at start but never uses, to tell their share of a start.
#include <windows.h>

#ifdef FLOOR_WITH_PROGRAM_IMPORTS
#include <commctrl.h>

#include "fileinfo/tovin.h"
#endif

namespace {

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "BenchFloor";
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowA("BenchFloor", "Floor", WS_OVERLAPPEDWINDOW, 10, 10, 590, 440,
                                nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
#ifdef FLOOR_WITH_PROGRAM_IMPORTS
    // Referenced only, so that the loader maps the DLLs as for the program.
    static void* volatile imports[] = {reinterpret_cast<void*>(&InitCommonControls),
                                       reinterpret_cast<void*>(&RegCloseKey),
                                       reinterpret_cast<void*>(&GetFileInfo)};
    (void)imports;
#endif
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
