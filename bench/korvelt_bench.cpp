// The benchmark's measuring program, run under Wine by scripts/bench. It
// prints figures and never judges them.
//
//   korvelt_bench start RUNS PROGRAM.EXE...
//       time from CreateProcess to each program's first visible top-level
//       window, the programs in turn;
//   korvelt_bench sealdialog RUNS KORVELT.EXE
//       time from CreateProcess to the seal print dialog, asked for the
//       moment the main window shows, and whether its print button is
//       enabled (a sheet is stored for it);
//   korvelt_bench startparts RUNS FOLDER
//       what a start of the program costs, part by part, each measured in a
//       new process of this program (the program in FOLDER, as far as its
//       own code knows): its own file information, the settings read, the
//       data file load, the first record, a plain window of the floor's
//       kind, then the program's main window with its toolbar and list;
//   korvelt_bench datafile FOLDER RUNS
//       the program's own load of a full catalogue of 64 records in FOLDER,
//       against reading the same bytes in one call, and its first and a
//       later save of a run, each against a floor doing the same durable
//       work (floorsave.h);
//   korvelt_bench recovery FOLDER RUNS
//       the recovery copy of a full catalogue of 64 records changed a byte
//       at a time: what a tick costs the window's thread (the catalogue
//       taken and handed over), the writer's whole write of the copy into
//       the application data (FOLDER\appdata), and the copy's size;
//   korvelt_bench sealprint RUNS
//       the seal print of the three seals of a record on the default
//       printer: what the print button of the seal print dialog calls, up
//       to the job handed to the spooler;
//   korvelt_bench listprint RUNS
//       the list printout of 64 records on the default printer, from the
//       command to the job handed to the spooler (EndDoc returned);
//   korvelt_bench sheetprint RUNS
//       64 selected tapes printed on a sheet of two by three sets (eleven
//       pages, one job) up to the job handed to the spooler, the lines
//       measured each on a device context of its own and all on one, and
//       on one for the same sheet saved in ruler millimetres; the fit checks
//       alone, both ways; 64 prints of one tape each on a sheet of
//       one set; and two floors: the same pages drawn on one device context
//       in one job by the seal print's own drawing in fonts made once for the
//       job, nothing measured, alone and with a window of their own telling
//       the page, as the program shows a job of several sheets.
//
// Each line is "name median_ms min_ms runs".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/recoverycopy.h"
#include "common/programidentity.h"
#include "fileinfo/tovin.h"
#include "floorsave.h"
#include "printing/listprint.h"
#include "printing/printer.h"
#include "printing/sealgeometry.h"
#include "printing/sealprint.h"
#include "printing/sealtext.h"
#include "printing/sheetprint.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/settingsregistry.h"
#include "settings/sheetstore.h"
#include "shell/program.h"
#include "support/programfolder.h"

namespace {

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Report(const char* name, std::vector<double> times)
{
    if (times.empty()) {
        printf("%s failed\n", name);
        return;
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    printf("%s %.3f %.3f %u\n", name, median, times.front(), static_cast<unsigned>(n));
}

struct Search {
    DWORD processId;
    int control;  // the control the window must hold, or 0
    HWND window;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM lParam)
{
    Search* search = reinterpret_cast<Search*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !IsWindowVisible(window) ||
        (search->control != 0 && GetDlgItem(window, search->control) == nullptr))
        return TRUE;
    search->window = window;
    return FALSE;
}

// A program started by the benchmark, timed from its CreateProcess.
struct Started {
    PROCESS_INFORMATION process;
    double start;
};

bool StartProgram(const char* exePath, Started* started)
{
    std::string folder = exePath;
    folder.erase(folder.find_last_of('\\'));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = std::string("\"") + exePath + "\"";
    *started = {};
    started->start = Now();
    return CreateProcessA(exePath, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &started->process);
}

// The program's first visible top-level window (holding `control` unless it
// is 0), or null when none came or the program ended. *ms gets the time from
// the start.
HWND WaitForShownWindow(const Started& started, int control, double* ms)
{
    Search search = {started.process.dwProcessId, control, nullptr};
    while (Now() - started.start < 20000) {
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window != nullptr) {
            *ms = Now() - started.start;
            return search.window;
        }
        if (WaitForSingleObject(started.process.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    return nullptr;
}

// Closes the window (WM_CLOSE) and waits for the program's end.
void EndProgram(Started& started, HWND window)
{
    if (window != nullptr)
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(started.process.hProcess, 1);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
}

// Starts the program and waits for its first visible top-level window; gives
// the milliseconds it took, or a negative number when none came. The program
// is closed again and waited for.
double TimeStart(const char* exePath)
{
    Started started;
    if (!StartProgram(exePath, &started))
        return -1;
    double shown = -1;
    HWND window = WaitForShownWindow(started, 0, &shown);
    EndProgram(started, window);
    return window != nullptr ? shown : -1;
}

// Starts each program in turn, round after round, so that a drift of the
// machine touches all of them alike.
int BenchStart(int runs, char** exePaths, int exeCount)
{
    std::vector<std::vector<double>> times(exeCount);
    // One start of each first: the first start of a prefix pays for what
    // later starts find cached.
    for (int run = -1; run < runs; ++run) {
        for (int exe = 0; exe < exeCount; ++exe) {
            const double time = TimeStart(exePaths[exe]);
            if (time < 0) {
                printf("%s showed no window\n", exePaths[exe]);
                return 1;
            }
            if (run >= 0)
                times[exe].push_back(time);
        }
    }
    for (int exe = 0; exe < exeCount; ++exe) {
        std::string name = exePaths[exe];
        name = "start_" + name.substr(name.find_last_of('\\') + 1);
        Report(name.c_str(), times[exe]);
    }
    return 0;
}

// A full catalogue whose records use every byte of their fields.
void FillCatalogue()
{
    while (Catalogue.recordCount > 0)
        DeleteRecord(0);
    for (int i = 0; i < MaxRecords; ++i) {
        RecordNode* node = AppendRecord();
        memset(&node->data, 'A' + i % 26, sizeof node->data);
        snprintf(node->data.title1, sizeof node->data.title1, "ﾃｰﾌﾟ %d", i + 1);
    }
    Catalogue.currentRecord = Catalogue.firstRecord;
    Catalogue.currentIndex = 0;
}

void EmptyCatalogue()
{
    while (Catalogue.recordCount > 0)
        DeleteRecord(0);
    Catalogue = {};
}

constexpr DWORD CatalogueBytes = MaxRecords * StoredRecordSize;
static_assert(CatalogueBytes == 39424);

bool RawRead(const std::string& path, unsigned char* bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD got = 0;
    const bool ok = ReadFile(file, bytes, CatalogueBytes, &got, nullptr) && got == CatalogueBytes;
    CloseHandle(file);
    return ok;
}

// Each round loads the full catalogue (arming the backup of the file as
// found), changes a record and saves it, the run's first save, which keeps
// the backup first; then changes it again and saves, a later save. Each save
// is set against its floor (floorsave.h) writing the same bytes into the same
// folder, the program and the floor taking turns in going first.
int BenchDataFile(const std::string& folder, int runs)
{
    PlaceProgramIn(folder);
    const std::string rawPath = folder + "\\FLOOR.DAT";
    static unsigned char startBytes[CatalogueBytes];
    static unsigned char bytes[CatalogueBytes];
    FillCatalogue();
    if (!SaveCatalogue())
        return printf("the save failed\n"), 1;
    std::vector<double> firstSaves, firstFloors, laterSaves, laterFloors, loads, rawReads;
    auto timed = [](auto&& work, double* ms) {
        const double start = Now();
        const bool done = work();
        *ms = Now() - start;
        return done;
    };
    for (int run = 0; run <= runs; ++run) {
        EmptyCatalogue();
        double load = 0;
        if (!timed([] { return LoadCatalogue(); }, &load) || Catalogue.recordCount != MaxRecords)
            return printf("the load failed\n"), 1;
        StoreCatalogue(startBytes);
        double saves[2] = {};
        double floors[2] = {};
        for (int save = 0; save < 2; ++save) {
            // A save of the same catalogue again would write nothing.
            Catalogue.firstRecord->data.hours = static_cast<int16_t>(2 * run + save + 1);
            StoreCatalogue(bytes);
            auto program = [&] { return timed([] { return SaveCatalogue(); }, &saves[save]); };
            auto floor = [&] {
                return timed(
                    [&] {
                        return save == 0 ? FloorFirstSave(folder.c_str(), startBytes,
                                                          CatalogueBytes, bytes, CatalogueBytes)
                                         : FloorSave(folder.c_str(), bytes, CatalogueBytes);
                    },
                    &floors[save]);
            };
            const bool done = (run + save) % 2 == 0 ? program() && floor() : floor() && program();
            if (!done)
                return printf("a save or its floor failed\n"), 1;
        }
        if (dataFileMemory.backupPending)
            return printf("the first save kept no backup\n"), 1;
        double rawRead = 0;
        if (!timed([&] { return RawRead(rawPath, bytes); }, &rawRead))
            return printf("the raw read failed\n"), 1;
        if (run == 0)
            continue;  // the first round warms the file cache
        firstSaves.push_back(saves[0]);
        firstFloors.push_back(floors[0]);
        laterSaves.push_back(saves[1]);
        laterFloors.push_back(floors[1]);
        loads.push_back(load);
        rawReads.push_back(rawRead);
    }
    Report("save_first_korvelt", firstSaves);
    Report("save_first_floor", firstFloors);
    Report("save_later_korvelt", laterSaves);
    Report("save_later_floor", laterFloors);
    Report("load_korvelt", loads);
    Report("load_raw", rawReads);
    return 0;
}

int BenchRecovery(const std::string& folder, int runs)
{
    PlaceProgramIn(folder);
    const std::string userFolder = folder + "\\appdata";
    CreateDirectoryA(userFolder.c_str(), nullptr);
    SetEnvironmentVariableA("LOCALAPPDATA", userFolder.c_str());
    FillCatalogue();
    if (!SaveCatalogue())
        return printf("the save failed\n"), 1;
    StartRecoveryCopies();
    std::vector<double> ticks, writes;
    for (int run = 0; run <= runs; ++run) {
        Catalogue.firstRecord->data.hours = static_cast<int16_t>(run + 1);
        double start = Now();
        TakeRecoveryCopy();
        const double tick = Now() - start;
        WaitForRecoveryWriter();
        const double write = Now() - start;
        if (run == 0)
            continue;
        ticks.push_back(tick);
        writes.push_back(write);
    }
    StopRecoveryCopies();
    Report("recovery_tick", ticks);
    Report("recovery_write", writes);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((userFolder + "\\KORVELT\\*.TMP").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return printf("no recovery copy\n"), 1;
    FindClose(search);
    printf("recovery_bytes %lu\n", found.nFileSizeLow);
    printf("recovery_writes_a_minute %u\n", 60000 / RecoveryTickMs);
    return 0;
}

// The sheet "bench" in the program's registry tree, with seals wide enough
// for the texts: an overflow would stop at a message.
bool StoreBenchSheet()
{
    strcpy(programFileInfo.baseName, "KORVELT");
    const SheetLayout layout = {10, 20, 90, 110, 20, 90, 10, 60, 190, 10, 140};
    if (WriteSheetLayout("bench", &layout, sizeof layout))
        return true;
    printf("the sheet layout could not be stored\n");
    return false;
}

// The seal print dialog asked for (its command posted) the moment the main
// window shows: it waits for printer discovery, and with a sheet stored only
// the printer decides whether its print button is enabled.
int BenchSealDialog(int runs, const char* exePath)
{
    if (!StoreBenchSheet())
        return 1;
    std::vector<double> windows, dialogs;
    int enabled = 0;
    for (int run = -1; run < runs; ++run) {
        Started started;
        if (!StartProgram(exePath, &started))
            return printf("%s did not start\n", exePath), 1;
        double windowShown = -1, dialogShown = -1;
        HWND window = WaitForShownWindow(started, 0, &windowShown);
        HWND dialog = nullptr;
        if (window != nullptr) {
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_PRINT_SEALS, 0), 0);
            dialog = WaitForShownWindow(started, IDC_SEAL_PRINT, &dialogShown);
        }
        const bool printable = dialog != nullptr && IsWindowEnabled(GetDlgItem(dialog, IDC_SEAL_PRINT));
        if (dialog != nullptr) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            for (int i = 0; i < 1000 && IsWindow(dialog); ++i)
                Sleep(5);
        }
        EndProgram(started, window);
        if (dialog == nullptr)
            return printf("%s showed no seal print dialog\n", exePath), 1;
        if (run < 0)
            continue;  // the first start of a prefix pays for what later ones find cached
        windows.push_back(windowShown);
        dialogs.push_back(dialogShown);
        enabled += printable;
    }
    Report("sealdialog_window", windows);
    Report("sealdialog_dialog", dialogs);
    printf("sealdialog_enabled %d %d\n", enabled, runs);
    return 0;
}

// One start of the program's own code, part by part, in this fresh process.
// The first plain window pays for the display driver, as the floor's does;
// the second is what any further window costs, beside which the main window
// shows what its toolbar and list add. Creating a window and then showing
// and painting it are timed apart: a start counts as done when the window
// becomes visible, which is as its showing begins.
int BenchStartPart(const std::string& folder)
{
    programInstance = GetModuleHandleA(nullptr);
    auto part = [](const char* name, double since) { printf("%s %.3f\n", name, Now() - since); };
    double since = Now();
    FileInfoRecord own;
    GetFileInfo((folder + "\\KORVELT.EXE").c_str(), &own);
    part("fileinfo", since);
    PlaceProgramIn(folder);
    since = Now();
    SealFontDefaultsStep();
    ReadSettings();
    part("settings", since);
    since = Now();
    if (!LoadCatalogue() || !SelectFirstRecord())
        return printf("the data file could not be loaded\n"), 1;
    part("datafile", since);
    // The recovery copy starts before the window, as the program starts it.
    since = Now();
    StartRecoveryCopies();
    part("recovery", since);

    WNDCLASSA plainClass = {};
    plainClass.lpfnWndProc = DefWindowProcA;
    plainClass.hInstance = programInstance;
    plainClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    plainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    plainClass.lpszClassName = "BenchPlain";
    RegisterClassA(&plainClass);
    HWND plain[2];
    for (HWND& window : plain) {
        since = Now();
        window = CreateWindowA("BenchPlain", "Plain", WS_OVERLAPPEDWINDOW, 10, 10, 590, 440,
                               nullptr, nullptr, programInstance, nullptr);
        if (&window == &plain[1])
            part("plaincreate", since);
        since = Now();
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        if (&window == &plain[1])
            part("plainshow", since);
    }
    since = Now();
    HWND window = OpenMainWindow(SW_HIDE);  // the class and the window, not shown
    if (window == nullptr)
        return printf("no main window\n"), 1;
    part("maincreate", since);
    since = Now();
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    part("mainshow", since);
    DestroyWindow(window);
    DestroyWindow(plain[0]);
    DestroyWindow(plain[1]);
    StopRecoveryCopies();
    return 0;
}

// Runs BenchStartPart in a new process of this program, round after round,
// reading the figures through a pipe.
int BenchStartParts(int runs, const char* folder)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self - 1);
    std::vector<std::string> names;
    std::vector<std::vector<double>> times;
    for (int run = -1; run < runs; ++run) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
            return printf("no pipe\n"), 1;
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        std::string commandLine = std::string("\"") + self + "\" startpart \"" + folder + "\"";
        PROCESS_INFORMATION process = {};
        const bool started = CreateProcessA(self, &commandLine[0], nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &process);
        CloseHandle(writeEnd);
        std::string output;
        char buffer[512];
        DWORD got = 0;
        while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output.append(buffer, got);
        CloseHandle(readEnd);
        if (!started)
            return printf("the part run did not start\n"), 1;
        WaitForSingleObject(process.hProcess, 20000);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        if (exitCode != 0)
            return printf("the part run failed: %s\n", output.c_str()), 1;
        if (run < 0)
            continue;
        char name[64];
        double ms;
        int used = 0;
        for (const char* p = output.c_str(); sscanf(p, "%63s %lf%n", name, &ms, &used) == 2; p += used) {
            size_t at = 0;
            while (at < names.size() && names[at] != name)
                ++at;
            if (at == names.size()) {
                names.push_back(name);
                times.emplace_back();
            }
            times[at].push_back(ms);
        }
    }
    for (size_t at = 0; at < names.size(); ++at)
        Report(("part_" + names[at]).c_str(), times[at]);
    return 0;
}

// The seal font defaults and the default printer, as a start of the program
// finds them; false, and said, without a printer.
bool FindPrinter()
{
    SealFontDefaultsStep();
    StartPrinterDiscovery();
    if (FoundDefaultPrinter().deviceName[0] != '\0')
        return true;
    printf("no default printer\n");
    return false;
}

int BenchSealPrint(int runs)
{
    if (!FindPrinter())
        return 1;
    if (!StoreBenchSheet())
        return 1;
    SealSelected = SealTitle1Bit | SealTitle2Bit | SealContentsBit;
    FillCatalogue();
    TapeRecord& record = Catalogue.currentRecord->data;
    memset(&record, 0, sizeof record);
    strcpy(record.title1, "ｺﾞｼﾞﾗ");
    strcpy(record.title2, "第1作");
    for (int line = 0; line < ContentsLines; ++line)
        snprintf(record.contents[line], ContentsSize, "内容 %d", line + 1);
    record.year = 1954;
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        const double start = Now();
        PrintSeals("bench", nullptr);
        if (run > 0)
            times.push_back(Now() - start);
    }
    Report("sealprint_korvelt", times);
    return 0;
}

int BenchListPrint(int runs)
{
    if (!FindPrinter())
        return 1;
    FillCatalogue();
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        const double start = Now();
        PrintCatalogueList(nullptr);
        if (run > 0)
            times.push_back(Now() - start);
    }
    Report("listprint_korvelt", times);
    return 0;
}

// The tapes of the sheet print: short texts that fit their seals.
void FillBenchTapes()
{
    FillCatalogue();
    int number = 1;
    for (RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next, ++number) {
        TapeRecord& record = node->data;
        memset(&record, 0, sizeof record);
        snprintf(record.title1, sizeof record.title1, "ｺﾞｼﾞﾗ %d", number);
        snprintf(record.title2, sizeof record.title2, "第%d作", number);
        for (int line = 0; line < ContentsLines; ++line)
            snprintf(record.contents[line], ContentsSize, "内容 %d", line + 1);
        record.category = 3;
        record.year = 1954;
    }
}

// Two by three sets of 97 by 95 mm on A4, the seals of each as the sample
// sheet of the user guide places them.
constexpr SheetLayout SetOfSeals = {12, 18, 85, 12, 34, 85, 12, 46, 80, 12, 90};
constexpr SheetGrid SixSets = {2, 3, 97, 95};

// What the floor shows while it prints, when asked, as the program shows it
// for a job of several sheets: the least window that tells the page and
// offers to stop, a plain pop-up with a text and a button (never pressed
// here), and the messages that come for it handled before each page.
HWND ShowFloorProgress()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND window = CreateWindowExA(0, "STATIC", "印刷中", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  100, 100, 280, 90, nullptr, nullptr, instance, nullptr);
    if (window) {
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 15, 10, 250, 16, window,
                        reinterpret_cast<HMENU>(1), instance, nullptr);
        CreateWindowExA(0, "BUTTON", "中止", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 108, 34,
                        64, 22, window, reinterpret_cast<HMENU>(IDCANCEL), instance, nullptr);
    }
    return window;
}

void TellFloorProgress(HWND progress, int page, int pages)
{
    char text[32];
    snprintf(text, sizeof text, "%d / %d", page, pages);
    SetDlgItemTextA(progress, 1, text);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// The floor: the same eleven pages drawn on one device context in one job,
// each tape by the seal print's own drawing at its set's offset in fonts made
// once for the job, nothing measured and nothing read from the registry;
// with `progress`, a window of its own telling the page, as the program
// shows one for a job of several sheets.
bool FloorSheetPrint(int tapes, bool progress)
{
    HDC dc = CreateDCA(nullptr, FoundDefaultPrinter().deviceName, nullptr, nullptr);
    if (!dc)
        return false;
    const PrintableArea area = SealPrintArea(dc, SheetScale::WholePixels);
    const int sets = SetCount(SixSets);
    DOCINFOA document = {sizeof document, "Pelvaro", nullptr, nullptr, 0};
    const int pages = (tapes + sets - 1) / sets;
    HWND window = progress ? ShowFloorProgress() : nullptr;
    JobFaces faces;
    OpenJobFaces(dc, SealSelected, &faces);
    bool done = StartDocA(dc, &document) > 0;
    RecordNode* node = Catalogue.firstRecord;
    for (int tape = 0; done && tape < tapes; ++tape, node = node->next) {
        if (tape % sets == 0) {
            if (window)
                TellFloorProgress(window, tape / sets + 1, pages);
            done = StartPage(dc) > 0;
        }
        DrawTapeSeals(dc, area, faces, node->data, SetOfSeals, SealSelected,
                      SetShift(SixSets, tape % sets), nullptr);
        if (done && (tape % sets == sets - 1 || tape == tapes - 1))
            done = EndPage(dc) > 0;
    }
    if (done)
        EndDoc(dc);
    else
        AbortDoc(dc);
    CloseJobFaces(dc, &faces);
    DeleteDC(dc);
    if (window)
        DestroyWindow(window);
    return done;
}

int BenchSheetPrint(int runs)
{
    if (!FindPrinter())
        return 1;
    if (!StoreBenchSheet())
        return 1;
    // The same sheet twice: as an older copy stored it, and saved by this
    // program with the mark of ruler millimetres.
    if (!WriteSheetLayout("bench6", &SetOfSeals, sizeof SetOfSeals) ||
        !WriteSheetGrid("bench6", SixSets) ||
        !WriteSheetLayout("bench6r", &SetOfSeals, sizeof SetOfSeals) ||
        !WriteSheetGrid("bench6r", SixSets) || !WriteSheetScale("bench6r", SheetScale::Ruler)) {
        printf("the sheet of six sets could not be stored\n");
        return 1;
    }
    SealSelected = SealTitle1Bit | SealTitle2Bit | SealContentsBit;
    FillBenchTapes();
    std::vector<PrintedTape> tapes;
    for (RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next)
        tapes.push_back({&node->data, static_cast<int>(tapes.size()) + 1});
    const int count = static_cast<int>(tapes.size());
    const FitMeasure measures[] = {FitMeasure::DevicePerLine, FitMeasure::OneDevice};
    const char* const measureNames[] = {"perline", "onedevice"};
    std::vector<double> prints[2], checks[2], rulers, singles, floors, shownFloors;
    // A sheet print, then its fit check alone.
    auto printAndCheck = [&](int m, double* printed, double* checked) {
        const SheetPrint print = {"bench6", tapes.data(), count, 1, true, measures[m]};
        double start = Now();
        PrintSheet(print, nullptr);
        *printed = Now() - start;
        start = Now();
        const bool fits = AllTapesFit(print);
        *checked = Now() - start;
        return fits;
    };
    for (int run = 0; run <= runs; ++run) {
        // The 64 jobs first and the slowest next, so that the queue has
        // taken them in before the jobs compared with the floors.
        double start = Now();
        for (RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
            Catalogue.currentRecord = node;
            PrintSeals("bench", nullptr);
        }
        Catalogue.currentRecord = Catalogue.firstRecord;
        const double single = Now() - start;
        double printed[2] = {}, checked[2] = {};
        if (!printAndCheck(0, &printed[0], &checked[0]))
            return printf("a bench tape does not fit its seals\n"), 1;
        // The one-device print, the ruler sheet and the two floors, each
        // round in another order.
        double ruler = 0, floor = 0, shownFloor = 0;
        for (int turn = 0; turn < 4; ++turn) {
            bool done = true;
            switch ((run + turn) % 4) {
            case 0:
                done = printAndCheck(1, &printed[1], &checked[1]);
                break;
            case 1: {
                const SheetPrint print = {"bench6r", tapes.data(), count, 1, true,
                                          FitMeasure::OneDevice};
                start = Now();
                PrintSheet(print, nullptr);
                ruler = Now() - start;
                break;
            }
            case 2:
                start = Now();
                done = FloorSheetPrint(count, false);
                floor = Now() - start;
                break;
            case 3:
                start = Now();
                done = FloorSheetPrint(count, true);
                shownFloor = Now() - start;
                break;
            }
            if (!done)
                return printf("a bench tape does not fit, or a floor's job failed\n"), 1;
        }
        if (run == 0)
            continue;  // the first round warms up
        for (int m = 0; m < 2; ++m) {
            prints[m].push_back(printed[m]);
            checks[m].push_back(checked[m]);
        }
        rulers.push_back(ruler);
        singles.push_back(single);
        floors.push_back(floor);
        shownFloors.push_back(shownFloor);
    }
    for (int m = 0; m < 2; ++m) {
        Report((std::string("sheetprint_") + measureNames[m]).c_str(), prints[m]);
        Report((std::string("fitcheck_") + measureNames[m]).c_str(), checks[m]);
    }
    Report("sheetprint_ruler", rulers);
    Report("sheetprint_single", singles);
    Report("sheetprint_floor", floors);
    Report("sheetprint_floor_progress", shownFloors);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 4 && strcmp(argv[1], "start") == 0)
        return BenchStart(atoi(argv[2]), argv + 3, argc - 3);
    if (argc == 4 && strcmp(argv[1], "datafile") == 0)
        return BenchDataFile(argv[2], atoi(argv[3]));
    if (argc == 4 && strcmp(argv[1], "recovery") == 0)
        return BenchRecovery(argv[2], atoi(argv[3]));
    if (argc == 3 && strcmp(argv[1], "sealprint") == 0)
        return BenchSealPrint(atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "listprint") == 0)
        return BenchListPrint(atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "sheetprint") == 0)
        return BenchSheetPrint(atoi(argv[2]));
    if (argc == 4 && strcmp(argv[1], "sealdialog") == 0)
        return BenchSealDialog(atoi(argv[2]), argv[3]);
    if (argc == 4 && strcmp(argv[1], "startparts") == 0)
        return BenchStartParts(atoi(argv[2]), argv[3]);
    if (argc == 3 && strcmp(argv[1], "startpart") == 0)
        return BenchStartPart(argv[2]);
    fprintf(stderr, "usage: korvelt_bench start RUNS PROGRAM.EXE... | datafile FOLDER RUNS | "
                    "recovery FOLDER RUNS | "
                    "sealprint RUNS | listprint RUNS | sheetprint RUNS | sealdialog RUNS KORVELT.EXE | "
                    "startparts RUNS FOLDER\n");
    return 2;
}
