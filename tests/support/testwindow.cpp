// The tests' own plain top-level windows.
#include "support/testwindow.h"

// WS_VISIBLE shows the window within CreateWindowA, so `procedure` already runs before the caller
// has the handle; whatever it uses must be ready by the time of this call.
HWND CreateTestWindow(const char* className, WNDPROC procedure, const char* title, RECT place)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowA(className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, place.left, place.top,
                         place.right, place.bottom, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}
