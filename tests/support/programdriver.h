// Drives the real KORVELT.EXE from a test program in the same Wine prefix:
// installs it into a folder, starts it, finds its windows and message boxes,
// sends it input and waits for its end.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Copies KORVELT.EXE and Tovin.dll from beside the test program into a new
// scratch folder, the program under `exeName`. Returns the program's path.
std::string InstallProgram(const std::string& exeName = "KORVELT.EXE");
// The same into an existing folder (without a trailing backslash).
std::string InstallProgramIn(const std::string& folder,
                             const std::string& exeName = "KORVELT.EXE");

// The folder of an installed program, with its trailing backslash, and the
// data file the program keeps there.
std::string FolderOf(const std::string& exePath);
std::string DataFileBeside(const std::string& exePath);

class ProgramRun {
public:
    explicit ProgramRun(const std::string& exePath);
    // A program whose path the ANSI code page cannot spell, started with
    // another folder as its current folder.
    ProgramRun(const std::wstring& exePath, const std::wstring& currentFolder);
    // A program that something else started (null when there is none).
    explicit ProgramRun(DWORD processId);
    ~ProgramRun();  // ends the program if it still runs
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    DWORD processId() const { return process_.dwProcessId; }

    // A visible top-level window of the program with that class (any class
    // when null), once the program's start is over (it has waited for input
    // once), or null after the timeout. A window turns visible while the
    // program is still starting, and the rest of its start can take the
    // foreground or the X focus from what a test does next.
    HWND WaitForWindow(const char* className, DWORD timeoutMs = 10000) const;
    // A visible top-level window of the program with that title, once the
    // program's start is over, or null after the timeout.
    HWND WaitForWindowTitled(const std::string& title, DWORD timeoutMs = 10000) const;
    // The same for a dialog with that title that holds that control.
    HWND WaitForDialog(const std::string& title, int control, DWORD timeoutMs = 10000) const;
    // A visible message box of the program, or null after the timeout.
    HWND WaitForMessageBox(DWORD timeoutMs = 10000) const;
    // All visible top-level windows of the program.
    std::vector<HWND> TopLevelWindows() const;

    // Waits for the end of the program; false on timeout. To wait for the end
    // of a run whose close was asked for, see RunEnds.
    bool WaitForExit(DWORD timeoutMs = 15000);
    DWORD exitCode() const { return exitCode_; }

private:
    // The first visible top-level window that `wanted` accepts, or null after
    // the timeout.
    HWND WaitForFirstWindowWhere(const std::function<bool(HWND)>& wanted,
                                 DWORD timeoutMs) const;
    // The same, once the program's start is over.
    HWND WaitForWindowWhere(const std::function<bool(HWND)>& wanted, DWORD timeoutMs) const;

    PROCESS_INFORMATION process_ = {};
    DWORD exitCode_ = STILL_ACTIVE;
};

// How long a run may take to end once its main window is gone: the end waits
// for the printer discovery, which may still be asking the print server (and
// the first process in a prefix fetches every queue's PPD). Only a hung
// program takes longer.
constexpr DWORD ExitTimeoutMs = 60000;

// Waits for the end of a run whose close was asked for (a key, a message, a
// button): first until `mainWindow` is gone, the close having taken effect
// (pass null where the run has no main window, or none any more), then for
// the process to end with exit code 0. A failure says which of the two did
// not come, and what the program showed instead.
::testing::AssertionResult RunEnds(ProgramRun& run, HWND mainWindow = nullptr,
                                   DWORD closeTimeoutMs = 15000);

// The program's visible top-level windows, each with its class and title and
// a message box with its text, for a failure's message ("none" without one).
std::string ShownWindows(const ProgramRun& run);

std::string WindowText(HWND window);
std::string ClassNameOf(HWND window);
// The text a dialog's control holds, through WM_GETTEXT, for a dialog of
// this process or of the program alike (GetWindowText would give another
// process's control only its creation text).
std::string ControlText(HWND dialog, int id);

// The face and the size boxes of the system's font dialog (cmb1, cmb3).
constexpr int FontFaceCombo = 0x470;
constexpr int FontSizeCombo = 0x472;

// Sends a menu command to a window of the program and returns once the
// program has handled it; false when that takes longer than the timeout (a
// modal loop that the command runs, such as a message box, holds it there).
bool SendCommand(HWND window, WORD command, DWORD timeoutMs = 10000);

// Sends the thread of a window of the program a message that does nothing
// and returns once it is handled: a thread takes a sent message only in a
// message loop, so what it was doing when this was called is over. Posted
// messages and input queued before may still wait. False after the timeout.
bool WaitUntilBackInItsLoop(HWND window, DWORD timeoutMs = 10000);

// Presses a button of a dialog or message box of the program (IDOK, IDCANCEL,
// IDYES, ...) and waits until the window is gone; a failure names the window
// that stayed and the button.
::testing::AssertionResult AnswerDialog(HWND dialog, int button, DWORD timeoutMs = 10000);
// The same with the close button.
::testing::AssertionResult CancelDialog(HWND dialog);

// The lower bounds of the sheet settings dialog's eleven fields, read from
// its up-downs, in field order. Every upper bound must be 255.
std::vector<int> SheetFieldLowerBounds(HWND dialog);

// Another process's list view, through a buffer in that process: the text of
// one cell ("(no access)" when the process cannot be opened), and the screen
// rectangle of a row's label (empty when there is none).
std::string RemoteCellText(DWORD processId, HWND list, int row, int column);
RECT RemoteRowRect(DWORD processId, HWND list, int row);

// Clicks the left mouse button at a screen point, as a user does: the
// press and the release go through the system's input.
void ClickAt(POINT screen);

// Presses a key (with Ctrl when asked) into the foreground window.
void PressKey(WORD virtualKey, bool control = false);
// Types code page 932 text into the foreground window as an input method
// hands it over: one Unicode character after the other (KEYEVENTF_UNICODE),
// which the window's loop gets as WM_CHAR. At most 255 characters.
void TypeText(const std::string& text);
// Presses a key with Alt held, as for a dialog button's access key.
void PressAltKey(WORD virtualKey);
// Presses a key with Shift held, as to extend a list's selection.
void PressShiftKey(WORD virtualKey);
// Chooses a menu item by its access keys: Alt with the menu's, then the item's.
void PressAltThen(WORD menuKey, WORD itemKey);
