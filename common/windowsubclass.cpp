// Subclassed controls. The subclass procedures are Unicode so that the
// characters a dialog loop dispatches reach them, and the control, whole: an
// ANSI procedure would get a double-byte character as two messages, lead
// byte and trail byte, and Wine's edit, handed them one by one, takes them as
// two wrong characters.
#include "common/windowsubclass.h"

bool SubclassWindow(HWND window, const wchar_t* name, WNDPROC procedure)
{
    const LONG_PTR previous = GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (previous == 0 || !SetPropW(window, name, reinterpret_cast<HANDLE>(previous)))
        return false;
    if (SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)) == 0) {
        RemovePropW(window, name);
        return false;
    }
    return true;
}

LRESULT CallPreviousProcedure(const wchar_t* name, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, name));
    if (message == WM_NCDESTROY)
        RemovePropW(window, name);
    return previous != nullptr ? CallWindowProcW(previous, window, message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
}
