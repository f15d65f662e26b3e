// TakeForeground.
#include "support/foreground.h"

#include "support/wait.h"

namespace {

// Asks for the foreground until the window holds it and is active in its own thread, all within
// one time limit. TakeForeground first spends part of that limit on the other program's start,
// then polls with the rest.
bool IsForegroundAndActive(HWND window, DWORD thread)
{
    if (GetForegroundWindow() != window)
        return false;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) && info.hwndActive == window;
}

// Until the program that owns `processId` has first waited for input (its
// start is over), or the time is up.
void WaitForProgramIdle(DWORD processId, DWORD timeoutMs)
{
    if (processId == GetCurrentProcessId())
        return;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return;
    WaitForInputIdle(process, timeoutMs);
    CloseHandle(process);
}

}  // namespace

bool TakeForeground(HWND window, DWORD timeoutMs)
{
    DWORD processId = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &processId);
    if (thread == 0)
        return false;
    const DWORD start = GetTickCount();
    WaitForProgramIdle(processId, timeoutMs);
    // Of 10000 ms, a wait of 3000 leaves 7000. An overrun leaves 0 below, as the unsigned
    // subtraction would wrap to a huge timeout.
    const DWORD waited = GetTickCount() - start;
    return WaitFor(
        [window, thread] {
            if (IsForegroundAndActive(window, thread))
                return true;
            // A window already in front but not yet active is only waited for.
            if (GetForegroundWindow() != window)
                SetForegroundWindow(window);
            return false;
        },
        waited < timeoutMs ? timeoutMs - waited : 0);
}
