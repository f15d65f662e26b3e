// ProgramRun and friends.
#include "support/programdriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "resources/resource.h"
#include "support/messageboxwatch.h"
#include "support/scratch.h"
#include "support/wait.h"

// Runs the program as a process of its own and works it from outside. A test installs a copy in a
// folder, starts it or attaches to it through ProgramRun, waits for its windows, acts on them by
// messages or simulated input, and lets RunEnds check that it closed and ended with code 0.
// ProgramRun owns the process handles and ends a process that still runs when it is destroyed.
// Window waits return null on timeout. Simulated keys carry no target window, so the wanted window
// must have the focus first.
std::string InstallProgram(const std::string& exeName)
{
    return InstallProgramIn(MakeScratchFolder(), exeName);
}

std::string InstallProgramIn(const std::string& folder, const std::string& exeName)
{
    // Must end with a backslash, since the file names are appended directly. FALSE in the copies
    // lets them replace files already there.
    const std::string from = TestProgramFolder();
    const std::string into = folder + "\\";
    CopyFileA((from + "KORVELT.EXE").c_str(), (into + exeName).c_str(), FALSE);
    CopyFileA((from + "Tovin.dll").c_str(), (into + "Tovin.dll").c_str(), FALSE);
    return into + exeName;
}

// Keeps the trailing backslash, which DataFileBeside relies on. For a bare file name npos + 1
// wraps to 0 and the result is "".
std::string FolderOf(const std::string& exePath)
{
    return exePath.substr(0, exePath.find_last_of('\\') + 1);
}

std::string DataFileBeside(const std::string& exePath)
{
    return FolderOf(exePath) + "KORVELT.DAT";
}

ProgramRun::ProgramRun(const std::string& exePath)
{
    const std::string folder = exePath.substr(0, exePath.find_last_of('\\'));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as the program's first argument.
    std::string commandLine = "\"" + exePath + "\"";
    // On failure process_ is cleared, and the null hProcess tells the destructor and WaitForExit
    // that there is nothing to handle.
    if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_))
        process_ = {};
}

ProgramRun::ProgramRun(const std::wstring& exePath, const std::wstring& currentFolder)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // CreateProcessW may write into its command line, so it gets a buffer of its own and not the
    // caller's string.
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!CreateProcessW(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.c_str(), &startup, &process_))
        process_ = {};
}

ProgramRun::ProgramRun(DWORD processId)
{
    // The rights match later uses: waiting, reading the exit code, and ending the process. The
    // destructor terminates an attached process just like a started one. No thread handle is
    // opened here, hence the separate test of hThread there.
    process_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE,
                                    FALSE, processId);
    if (process_.hProcess != nullptr)
        process_.dwProcessId = processId;
}

ProgramRun::~ProgramRun()
{
    if (process_.hProcess == nullptr)
        return;
    // A timeout of 0 only asks whether the process still runs.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        // TerminateProcess returns before the process is gone; waiting lets it release its files
        // before the test goes on.
        WaitForSingleObject(process_.hProcess, 5000);
    }
    if (process_.hThread != nullptr)
        CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

namespace {

// Carries the wanted process id into the EnumWindows callback and the windows found back out,
// through the one LPARAM.
struct WindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window))
        search->windows.push_back(window);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

}  // namespace

std::vector<HWND> ProgramRun::TopLevelWindows() const
{
    WindowSearch search = {process_.dwProcessId, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

// A null className accepts the first visible window of the process.
HWND ProgramRun::WaitForWindow(const char* className, DWORD timeoutMs) const
{
    return WaitForWindowWhere(
        [className](HWND window) {
            return className == nullptr || ClassNameOf(window) == className;
        },
        timeoutMs);
}

HWND ProgramRun::WaitForWindowTitled(const std::string& title, DWORD timeoutMs) const
{
    return WaitForWindowWhere([&title](HWND window) { return WindowText(window) == title; },
                              timeoutMs);
}

// Returns as soon as a window matches, without waiting for the program to be ready for input;
// WaitForWindowWhere adds that.
HWND ProgramRun::WaitForFirstWindowWhere(const std::function<bool(HWND)>& wanted,
                                         DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND window : TopLevelWindows()) {
                if (wanted(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

HWND ProgramRun::WaitForWindowWhere(const std::function<bool(HWND)>& wanted,
                                    DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    const HWND found = WaitForFirstWindowWhere(wanted, timeoutMs);
    if (found == nullptr)
        return nullptr;
    // Both waits share one timeout: found after 1200 ms of 5000, the window leaves 3800 ms for the
    // idle wait. The unsigned difference stays right when the tick count wraps.
    const DWORD waited = GetTickCount() - start;
    const DWORD left = waited < timeoutMs ? timeoutMs - waited : 0;
    // Only a timeout discards the window; if WaitForInputIdle fails in another way, the window is
    // still returned.
    return WaitForInputIdle(process_.hProcess, left) == WAIT_TIMEOUT ? nullptr : found;
}

HWND ProgramRun::WaitForMessageBox(DWORD timeoutMs) const
{
    return WaitForFirstWindowWhere(IsMessageBox, timeoutMs);
}

HWND ProgramRun::WaitForDialog(const std::string& title, int control, DWORD timeoutMs) const
{
    return WaitForWindowWhere(
        [&title, control](HWND window) {
            // The control is checked besides the title, so another window with the same title, or
            // a dialog whose control does not exist yet, is passed over.
            return WindowText(window) == title && GetDlgItem(window, control) != nullptr;
        },
        timeoutMs);
}

bool ProgramRun::WaitForExit(DWORD timeoutMs)
{
    if (process_.hProcess == nullptr)
        return false;
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    // exitCode_ is filled in only here, so exitCode() tells the process's result only after this
    // method has returned true.
    GetExitCodeProcess(process_.hProcess, &exitCode_);
    return true;
}

::testing::AssertionResult RunEnds(ProgramRun& run, HWND mainWindow, DWORD closeTimeoutMs)
{
    if (!run.started())
        return ::testing::AssertionFailure() << "the program did not start";
    // The caller must already have asked the window to close. Waiting for the window and then for
    // the process lets the message say which of the two hung; a null mainWindow skips the first
    // wait.
    if (mainWindow != nullptr && !WaitFor([mainWindow] { return !IsWindow(mainWindow); },
                                          closeTimeoutMs))
        return ::testing::AssertionFailure()
               << "the close did not take effect: the main window still stands "
               << closeTimeoutMs << " ms after it was asked for; the program shows "
               << ShownWindows(run) << "; the foreground: \""
               << WindowText(GetForegroundWindow()) << "\"";
    if (!run.WaitForExit(ExitTimeoutMs))
        return ::testing::AssertionFailure()
               << (mainWindow != nullptr ? "the main window is gone, but " : "")
               << "the process did not end within " << ExitTimeoutMs
               << " ms; the program shows " << ShownWindows(run);
    if (run.exitCode() != 0)
        return ::testing::AssertionFailure() << "the run ended with exit code " << run.exitCode();
    return ::testing::AssertionSuccess();
}

// Text for failure messages: class and title of each visible window, separated by commas, with a
// message box's text added.
std::string ShownWindows(const ProgramRun& run)
{
    std::string shown;
    for (HWND window : run.TopLevelWindows()) {
        shown += shown.empty() ? "" : ", ";
        shown += ClassNameOf(window) + " \"" + WindowText(window) + "\"";
        if (IsMessageBox(window))
            shown += " saying \"" + MessageBoxText(window) + "\"";
    }
    return shown.empty() ? "none" : shown;
}

std::string WindowText(HWND window)
{
    // For a window of another process GetWindowText takes the caption the system keeps and sends
    // no message, so a hung program cannot block it.
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ControlText(HWND dialog, int id)
{
    char text[1024] = {};
    // A control's text in another process needs WM_GETTEXT, for which the system copies the buffer
    // across. The call blocks until the program answers.
    SendDlgItemMessageA(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string ClassNameOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool SendCommand(HWND window, WORD command, DWORD timeoutMs)
{
    DWORD_PTR answer = 0;
    // True once the handler has returned. A command that runs a modal dialog holds the answer back
    // until that dialog ends, so it gives false at the timeout although the command is being
    // carried out.
    return SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0, SMTO_NORMAL,
                               timeoutMs, &answer) != 0;
}

bool WaitUntilBackInItsLoop(HWND window, DWORD timeoutMs)
{
    DWORD_PTR answer = 0;
    // WM_NULL does nothing; an answer shows that the window's thread takes messages again, be it
    // in its main loop or a modal one.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

::testing::AssertionResult AnswerDialog(HWND dialog, int button, DWORD timeoutMs)
{
    // Read beforehand, since the window may be gone by the time a message needs its title.
    const std::string title = WindowText(dialog);
    // Posted, not sent, so this does not block when the button's handler opens another modal
    // window.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    if (WaitFor([dialog] { return !IsWindow(dialog); }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window \"" << title << "\" still stands "
                                         << timeoutMs << " ms after its button " << button;
}

::testing::AssertionResult CancelDialog(HWND dialog)
{
    return AnswerDialog(dialog, IDCANCEL);
}

std::vector<int> SheetFieldLowerBounds(HWND dialog)
{
    const int updowns[] = {IDC_SHEET_SPIN0, IDC_SHEET_SPIN1, IDC_SHEET_SPIN2, IDC_SHEET_SPIN3,
                           IDC_SHEET_SPIN4, IDC_SHEET_SPIN5, IDC_SHEET_SPIN6, IDC_SHEET_SPIN7,
                           IDC_SHEET_SPIN8, IDC_SHEET_SPIN9, IDC_SHEET_SPIN10};
    std::vector<int> bounds;
    for (int id : updowns) {
        const LRESULT range = SendDlgItemMessageA(dialog, id, UDM_GETRANGE, 0, 0);
        EXPECT_EQ(LOWORD(range), 255) << id;
        // UDM_GETRANGE returns the upper bound in the low word and the lower in the high word. The
        // cast to short keeps the sign: 0xFFFF is -1, not 65535.
        bounds.push_back(static_cast<short>(HIWORD(range)));
    }
    return bounds;
}

namespace {

// A buffer of `size` bytes in the process for one message: `fill` prepares
// the local copy `local` for the remote address (where its pointers must
// point), `send` sends the message with it, and the buffer comes back into
// `local`. False when the process cannot be opened or `send` says so.
bool WithRemoteBuffer(DWORD processId, void* local, size_t size,
                      const std::function<void(char* remote)>& fill,
                      const std::function<bool(char* remote)>& send)
{
    // List view messages carry plain pointers that the system does not translate between
    // processes, so the buffer must lie in the process that owns the window.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, processId);
    if (process == nullptr)
        return false;
    char* remote =
        static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    bool ok = remote != nullptr;
    if (ok) {
        fill(remote);
        // fill has to come first, as the written copy must already hold remote addresses. The read
        // replaces all of `local` with what the control left.
        ok = WriteProcessMemory(process, remote, local, size, nullptr) && send(remote) &&
             ReadProcessMemory(process, remote, local, size, nullptr);
        // MEM_RELEASE requires a size of 0 and frees the whole block.
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return ok;
}

}  // namespace

std::string RemoteCellText(DWORD processId, HWND list, int row, int column)
{
    constexpr size_t TextSize = 256;
    // Item and text share one block, so one remote buffer serves both and the text's remote
    // address is the block's plus its offset. Both processes must lay out LVITEMA alike, pointer
    // size included.
    struct Buffer {
        LVITEMA item;
        char text[TextSize];
    } buffer = {};
    const bool ok = WithRemoteBuffer(
        processId, &buffer, sizeof buffer,
        [&](char* remote) {
            buffer.item.iSubItem = column;
            buffer.item.pszText = remote + offsetof(Buffer, text);
            buffer.item.cchTextMax = TextSize;
        },
        [&](char* remote) {
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
            // The message returns the text's length, and 0 is a valid empty cell, so it is not
            // taken as failure.
            return true;
        });
    if (!ok)
        return "(no access)";
    buffer.text[TextSize - 1] = '\0';
    return buffer.text;
}

RECT RemoteRowRect(DWORD processId, HWND list, int row)
{
    RECT rect = {};
    // LVM_GETITEMRECT reads from rect.left which part of the row is wanted, then overwrites the
    // whole rectangle.
    const bool ok = WithRemoteBuffer(
        processId, &rect, sizeof rect, [&](char*) { rect.left = LVIR_LABEL; },
        [&](char* remote) {
            return SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote)) != 0;
        });
    if (!ok)
        return {};
    // The RECT is passed as two points, turning its corners from the list's client coordinates
    // into screen coordinates.
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ClickAt(POINT screen)
{
    // The button events below carry no position and act where the cursor is, so it must be moved
    // first.
    SetCursorPos(screen.x, screen.y);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void PressKey(WORD virtualKey, bool control)
{
    // Room for the longest case: Ctrl down, key down, key up, Ctrl up. Without Ctrl only two
    // entries are used and n is 2.
    INPUT inputs[4] = {};
    int n = 0;
    auto key = [&](WORD vk, DWORD flags) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n].ki.wVk = vk;
        inputs[n].ki.dwFlags = flags;
        ++n;
    };
    if (control)
        key(VK_CONTROL, 0);
    key(virtualKey, 0);
    key(virtualKey, KEYEVENTF_KEYUP);
    if (control)
        key(VK_CONTROL, KEYEVENTF_KEYUP);
    SendInput(n, inputs, sizeof(INPUT));
}

void TypeText(const std::string& text)
{
    wchar_t wide[256] = {};
    // At most 256 UTF-16 units fit; for a longer text the conversion returns 0 and nothing is
    // typed.
    const int count = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()),
                                          wide, 256);
    std::vector<INPUT> inputs(2 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        for (int up = 0; up < 2; ++up) {
            // Character i takes entries 2i (down) and 2i + 1 (up).
            INPUT& input = inputs[2 * i + up];
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = wide[i];
            // With KEYEVENTF_UNICODE the character itself travels in wScan, so the keyboard layout
            // plays no part.
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
        }
    }
    if (!inputs.empty())
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

// Key strokes in order, each a key down or, with KEYEVENTF_KEYUP, up.
template <size_t N>
void SendKeyStrokes(const WORD (&keys)[N], const DWORD (&flags)[N])
{
    INPUT inputs[N] = {};
    for (size_t i = 0; i < N; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = flags[i];
    }
    // All strokes go in one call, so no other input can come between them.
    SendInput(N, inputs, sizeof(INPUT));
}

}  // namespace

void PressAltKey(WORD virtualKey)
{
    // Alt is released last, so the key goes down and up while Alt is held.
    const WORD keys[4] = {VK_MENU, virtualKey, virtualKey, VK_MENU};
    const DWORD flags[4] = {0, 0, KEYEVENTF_KEYUP, KEYEVENTF_KEYUP};
    SendKeyStrokes(keys, flags);
}

void PressShiftKey(WORD virtualKey)
{
    const WORD keys[4] = {VK_SHIFT, virtualKey, virtualKey, VK_SHIFT};
    const DWORD flags[4] = {0, 0, KEYEVENTF_KEYUP, KEYEVENTF_KEYUP};
    SendKeyStrokes(keys, flags);
}

void PressAltThen(WORD menuKey, WORD itemKey)
{
    // Alt is already up when itemKey comes, so the open menu gets it as a plain key that picks an
    // entry.
    const WORD keys[6] = {VK_MENU, menuKey, menuKey, VK_MENU, itemKey, itemKey};
    const DWORD flags[6] = {0, 0, KEYEVENTF_KEYUP, KEYEVENTF_KEYUP, 0, KEYEVENTF_KEYUP};
    SendKeyStrokes(keys, flags);
}
