// The run of the program: the start-up steps, the main window, the message
// loop and the end of the run.
#include "shell/program.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/keptcopy.h"
#include "catalogue/recoverycopy.h"
#include "common/errorkind.h"
#include "common/programidentity.h"
#include "fileinfo/pathsplit.h"
#include "fileinfo/tovin.h"
#include "printing/printer.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/settingsregistry.h"
#include "shell/mainwindow.h"
#include "shell/reporterror.h"
#include "shell/windowfit.h"

HINSTANCE programInstance;
HWND mainWindow;

namespace {

using StartupStep = int (*)();

// The table's last two places are kept for start-up work still to come, after
// the first record is chosen and before the window exists: each does nothing
// and succeeds. A step that belongs there takes one of them, and the steps
// before it keep their order.
int ReservedStep()
{
    return 1;
}

// Run in this order, stopping at the first that fails. The settings are read
// over the seal font defaults, and before the catalogue is loaded.
const StartupStep StartupSteps[] = {
    CheckProgramFile,
    SealFontDefaultsStep,
    ReadSettings,
    LoadCatalogueOrReport,
    SelectFirstRecord,
    ReservedStep,
    ReservedStep,
};

bool RunStartupSteps()
{
    for (StartupStep step : StartupSteps) {
        if (!step())
            return false;
    }
    return true;
}

RECT AsRect(const WindowRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The stored rectangle, unless it shows on no monitor at all (a monitor since
// removed, a damaged value): a window there could never be seen or reached.
// Either is fitted into the work area of the monitor it lands on: a screen
// smaller than the one it was saved on would cut off its caption or its
// close box.
WindowRect MainWindowRect()
{
    const RECT stored = AsRect(Size);
    const WindowRect shown = MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) ? Size : DefaultSize;
    const RECT placed = AsRect(shown);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromRect(&placed, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return shown;
    const RECT& work = monitor.rcWork;
    return FitIntoWorkArea(shown, {work.left, work.top, work.right, work.bottom});
}

HWND CreateMainWindow()
{
    char title[sizeof TitleText + sizeof programFileInfo.baseName];
    snprintf(title, sizeof title, "%s%10s", TitleText, programFileInfo.baseName);
    const WindowRect rect = MainWindowRect();
    return CreateWindowExA(0, programFileInfo.baseName, title, WS_OVERLAPPEDWINDOW,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           nullptr, nullptr, programInstance, nullptr);
}

// The screen rectangle a minimised window has when restored. Windows keeps it
// in workspace coordinates, which start at the work area of the window's
// monitor (beside a taskbar on the left or top).
bool RestoredWindowRect(HWND window, RECT* rect)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement))
        return false;
    *rect = placement.rcNormalPosition;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &monitor))
        OffsetRect(rect, monitor.rcWork.left - monitor.rcMonitor.left,
                   monitor.rcWork.top - monitor.rcMonitor.top);
    return true;
}

// Lead bytes of the system's ANSI code page, in which the module path comes.
bool IsAnsiLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) != FALSE;
}

// Puts the name the file has on disk into the path's last part. The module
// path keeps the letters the program was started with (C:\korvelt\korvelt.exe
// runs the file KORVELT.EXE); the name check and the names made from the base
// name go by the file's own. False when no file answers to the path: one that
// the code page cannot spell comes back with "?" or a look-alike letter, and
// a "?" would let the search find another file (no trail byte is a "?" or
// "*").
bool TakeNameOnDisk(char (&path)[MAX_PATH + 1])
{
    if (strpbrk(path, "?*") != nullptr)
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    char* fileName = FileNameOf(path, IsAnsiLeadByte);
    const size_t room = sizeof path - static_cast<size_t>(fileName - path);
    const size_t length = strnlen(found.cFileName, sizeof found.cFileName);
    if (length >= room)
        return false;
    memcpy(fileName, found.cFileName, length + 1);
    return true;
}

// True when the code page spells the program's path exactly. Where it cannot
// (C:\Café\ on a Japanese system), the ANSI path holds "?" or a look-alike
// letter ("Cafe"), which may name another folder, with a KORVELT.DAT of its
// own, that the run would then read and overwrite.
bool CodePageSpellsModulePath()
{
    wchar_t widePath[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, widePath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    char ansiPath[2 * MAX_PATH];
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, widePath, -1, ansiPath,
                               sizeof ansiPath, nullptr, &usedDefault) != 0 &&
           !usedDefault;
}

int RunMessageLoop(HWND window)
{
    HACCEL accelerators = LoadAcceleratorsA(programInstance, MAKEINTRESOURCEA(IDR_MAIN));
    MSG message = {};  // a failing GetMessageA (-1) ends the loop with exit code 0
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorA(window, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The run's guard, made in the first start-up step and never closed: the
// system lets go of it only when the process is gone. Before the main window
// exists (the start's question waits as long as the user does) and after it
// is gone (the end save and its messages), no window of the class tells
// another start that this run may still write the data file; the guard does.
HANDLE runGuard;

// True when another run holds the guard. It lives in the session's namespace
// (Local\), as far as the class test reaches: FindWindowA searches the
// session's desktop. Every kind of named object shares that namespace, so the
// name carries the maker's name and what it is for, not the bare base name
// that another program's object may have. A guard that is there but cannot
// be opened is another user's run in this session; where none can be made at
// all, the class test still tells.
bool AnotherRunHoldsTheGuard()
{
    char name[sizeof "Local\\" + sizeof VendorName + sizeof programFileInfo.baseName +
              sizeof ".Run"];
    snprintf(name, sizeof name, "Local\\%s.%s.Run", VendorName, programFileInfo.baseName);
    SetLastError(ERROR_SUCCESS);
    runGuard = CreateMutexA(nullptr, FALSE, name);
    const DWORD error = GetLastError();
    if (runGuard == nullptr)
        return error == ERROR_ACCESS_DENIED;
    return error == ERROR_ALREADY_EXISTS;
}

// The start's one question about a copy of the catalogue that an earlier run
// kept (a save cut short by a power cut, or one that failed): Yes takes it.
// No window exists yet, so the box has no owner.
bool AskToTakeKeptCopy(const KeptCopy& copy)
{
    char text[KeptCopyQuestionSize];
    FormatKeptCopyQuestion(text, copy);
    return MessageBoxA(nullptr, text, TitleText, MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

bool RegisterMainWindowClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = programInstance;
    windowClass.hIcon = LoadIconA(programInstance, MAKEINTRESOURCEA(IDI_KORVELT));
    // The same icon resource, its 16 x 16 image rather than the large one shrunk.
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageA(programInstance, MAKEINTRESOURCEA(IDI_KORVELT), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN);
    windowClass.lpszClassName = programFileInfo.baseName;
    return RegisterClassExA(&windowClass) != 0;
}

int CheckProgramFile()
{
    char modulePath[MAX_PATH + 1] = {};  // a cut path stays terminated
    GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
    // Without the file's information there is no base name to name the window
    // class, the registry key and the data file after: the run ends here,
    // before anything is made.
    const bool known = CodePageSpellsModulePath() && TakeNameOnDisk(modulePath) &&
                       GetFileInfo(modulePath, &programFileInfo) &&
                       programFileInfo.baseName[0] != '\0';
    if (!known || strcmp(FileNameOf(modulePath, IsAnsiLeadByte), ProgramFileName) != 0) {
        ErrorKind = ErrorBadProgramName;
        ReportError(JcCloseFlag | JcCode);
        return 0;
    }
    // Another run ends this one without a word, before anything is read or
    // made. Only another running instance can own a window of our class yet;
    // the class test also finds a run of a copy that takes no guard.
    if (AnotherRunHoldsTheGuard())
        return 0;
    return FindWindowA(programFileInfo.baseName, nullptr) == nullptr;
}

int LoadCatalogueOrReport()
{
    if (LoadCatalogue(AskToTakeKeptCopy))
        return 1;
    ReportError(JcCloseFlag | JcCode);
    return 0;
}

int SelectFirstRecord()
{
    if (Catalogue.recordCount > 0) {
        Catalogue.currentRecord = RecordAt(0);
        return 1;
    }
    Catalogue.currentRecord = AppendRecord();
    if (Catalogue.currentRecord == nullptr) {
        ReportError(JcCloseFlag | JcCode);  // nothing to show: end the run
        return 0;
    }
    SetNewRecordDefaults(Catalogue.currentRecord);
    CountStartTapeAsSaved();
    return 1;
}

bool SaveCatalogueOrReport()
{
    if (SaveCatalogue())
        return true;
    ReportError(JcCloseFlag | JcCode);
    return false;
}

void KeepMainWindowState(HWND window)
{
    mainWindow = nullptr;
    // A minimised window's own rectangle lies far off-screen, and a maximised
    // one's covers the screen it was on: the next start keeps the normal
    // rectangle, for the restore of a window that opens maximised again.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    const bool placed = GetWindowPlacement(window, &placement) != 0;
    const bool iconic = IsIconic(window) != FALSE;
    const bool zoomed = IsZoomed(window) != FALSE ||
                        (iconic && placed && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    Maximized = zoomed ? 1 : 0;
    RECT rect;
    const bool known = iconic || zoomed ? RestoredWindowRect(window, &rect)
                                        : GetWindowRect(window, &rect) != 0;
    if (known)
        Size = {rect.left, rect.top, rect.right, rect.bottom};
}

HWND OpenMainWindow(int showCommand)
{
    if (!RegisterMainWindowClass())
        return nullptr;
    HWND window = CreateMainWindow();
    if (window == nullptr)
        return nullptr;
    mainWindow = window;
    // A window closed maximised opens maximised, unless the start asks for a
    // minimised one.
    const bool minimised = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                           showCommand == SW_SHOWMINNOACTIVE;
    ShowWindow(window, Maximized == 1 && !minimised ? SW_SHOWMAXIMIZED : showCommand);
    UpdateWindow(window);
    return window;
}

int RunProgram(HINSTANCE instance, int showCommand)
{
    programInstance = instance;
    if (!RunStartupSteps())
        return 0;
    // Before the window: the catalogue as the start left it is what a
    // change is measured against, and the window's creation may already
    // handle a command that another program sends.
    StartRecoveryCopies();
    HWND window = OpenMainWindow(showCommand);
    if (window == nullptr) {
        StopRecoveryCopies();
        return 0;  // no window: never wait in the loop for a quit that cannot come
    }
    // Only now: a worker started earlier could hold the loader lock while the
    // spooler loads and asks the print server, and the window's own DLLs would
    // wait for the printer after all.
    StartPrinterDiscovery();
    const int exitCode = RunMessageLoop(window);
    // The settings first: a failed save is reported, and they are kept anyway.
    WriteSettings();
    // The end save removes the recovery copy; one that fails leaves the
    // catalogue as a copy for the next start.
    StopRecoveryCopies();
    if (!SaveCatalogueOrReport())
        KeepCopyOfFailedSave();
    // Last, with settings and catalogue safe: a printer still being asked
    // after a quick close keeps the process only until it answers.
    FinishPrinterDiscovery();
    return exitCode;
}
