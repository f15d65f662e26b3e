// A plain top-level window of the test's own, shown at once: another
// program's window, or one that notes what it is sent.
#pragma once

#include <windows.h>

// Registers `className` with `procedure` (once; a second registration is
// refused and the first stands) and creates a visible overlapped window of
// it at `place` (screen pixels: left, top, width, height).
HWND CreateTestWindow(const char* className, WNDPROC procedure, const char* title, RECT place);
