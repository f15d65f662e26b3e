// The one way tests take the foreground window, in-process and end-to-end.
//
// Under Wine SetForegroundWindow is granted at once, to any process; the
// foreground is lost afterwards, not refused. A program still starting up
// (its window already visible) may send the X input focus to its own window
// after the test has taken the foreground elsewhere, and when the window that
// held the foreground sees its X focus go to another process, Wine gives the
// foreground to the desktop. Keys pressed into that go nowhere.
#pragma once

#include <windows.h>

// Makes the top-level `window` the foreground window and waits until it is,
// and until its own thread has made it its active window, so that keys sent
// next reach it. A window of another program first waits until that
// program's start is over (it has waited for input once). Asks again while
// another window has the foreground and pumps this thread's messages
// meanwhile (the test's own windows activate there). False if that is not so
// within the timeout.
bool TakeForeground(HWND window, DWORD timeoutMs = 10000);
