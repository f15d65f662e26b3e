// The run of the program: the start-up steps, the main window, the message
// loop and the end of the run.
#include "shell/program.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "fileinfo/tovin.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/errorkind.h"
#include "shell/mainwindow.h"
#include "shell/reporterror.h"

// Checks the name the program was started under, looks for another instance, makes a record
// current, then opens the main window and runs its messages. Control passes through step functions
// whose zero return ends the run with exit code 0. The stages share globals:
// programFileInfo.baseName has to be filled first, because the instance search, the window class
// and the window all use it. Closing stores the window's rectangle in Size, which also gives the
// window its place at creation.
FileInfoRecord programFileInfo;
HINSTANCE programInstance;
HWND mainWindow;

namespace {

using StartupStep = int (*)();

// Must return nonzero: a zero here would end the run before any window is made.
int ReservedStep()
{
    return 1;
}

// Run in this order, stopping at the first that fails.
const StartupStep StartupSteps[] = {
    CheckProgramFile,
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

bool RegisterMainWindowClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = programInstance;
    windowClass.hIcon = LoadIconA(programInstance, MAKEINTRESOURCEA(IDI_KORVELT));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour passed as a brush is its index plus one, so COLOR_WINDOW (5) goes in as 6
    // and index 0 cannot look like a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN);
    windowClass.lpszClassName = programFileInfo.baseName;
    return RegisterClassExA(&windowClass) != 0;
}

HWND CreateMainWindow()
{
    char title[64];
    // The name is right-aligned in ten places: a seven-letter one gets three spaces before it.
    wsprintfA(title, "%s%10s", TitleText, programFileInfo.baseName);
    return CreateWindowExA(0, programFileInfo.baseName, title, WS_OVERLAPPEDWINDOW,
                           Size.left, Size.top, Size.right - Size.left,
                           Size.bottom - Size.top, nullptr, nullptr, programInstance,
                           nullptr);
}

int RunMessageLoop(HWND window)
{
    HACCEL accelerators = LoadAcceleratorsA(programInstance, MAKEINTRESOURCEA(IDR_MAIN));
    MSG message;
    // The result is 0 for WM_QUIT but -1 for an error, so a plain nonzero test would keep looping
    // on errors.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A translated key has already been sent as a command; dispatching it too would handle it
        // twice.
        if (TranslateAcceleratorA(window, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int CheckProgramFile()
{
    char modulePath[MAX_PATH] = {};
    // One byte less than the zeroed buffer holds, so even a cut path stays terminated.
    GetModuleFileNameA(nullptr, modulePath, MAX_PATH - 1);
    GetFileInfo(modulePath, &programFileInfo);

    const char* lastBackslash = strrchr(modulePath, '\\');
    const char* fileName = lastBackslash ? lastBackslash + 1 : modulePath;
    if (strcmp(fileName, ProgramFileName) != 0) {
        // Set before the report, which reads it. With mainWindow still null the box has no owner
        // and the close flag closes nothing; the zero return ends the run.
        ErrorKind = ErrorBadProgramName;
        ReportError(JcCloseFlag | JcCode);
        return 0;
    }
    // Only another running instance can own a window of our class yet.
    return FindWindowA(programFileInfo.baseName, nullptr) == nullptr;
}

int SelectFirstRecord()
{
    if (Catalogue.recordCount > 0) {
        Catalogue.currentRecord = RecordAt(0);
        return 1;
    }
    // An empty catalogue gets one record with defaults, so the window has something to show.
    Catalogue.currentRecord = AppendRecord();
    if (Catalogue.currentRecord == nullptr) {
        ReportError(JcCloseFlag | JcCode);  // nothing to show: end the run
        return 0;
    }
    SetNewRecordDefaults(Catalogue.currentRecord);
    return 1;
}

void KeepMainWindowState(HWND window)
{
    // Cleared first, so a later ReportError finds no owner to send another WM_CLOSE to.
    mainWindow = nullptr;
    RECT rect;
    if (GetWindowRect(window, &rect))
        Size = {rect.left, rect.top, rect.right, rect.bottom};
}

int RunProgram(HINSTANCE instance, int showCommand)
{
    programInstance = instance;
    if (!RunStartupSteps())
        return 0;
    if (!RegisterMainWindowClass())
        return 0;
    HWND window = CreateMainWindow();
    if (window == nullptr)
        return 0;  // no window: never wait in the loop for a quit that cannot come
    // Set only after creation returns, so messages handled during creation still see null.
    mainWindow = window;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunMessageLoop(window);
}
