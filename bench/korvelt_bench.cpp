// The benchmark's measuring program, run under Wine by scripts/bench. It
// prints figures and never judges them.
//
//   korvelt_bench start RUNS PROGRAM.EXE...
//       time from CreateProcess to each program's first visible top-level
//       window, the programs in turn;
//   korvelt_bench datafile FOLDER RUNS
//       the program's own load and save of a full catalogue of 64 records in
//       FOLDER, against reading and writing the same bytes in one call each;
//   korvelt_bench sealprint RUNS
//       the seal print of the three seals of a record on the default
//       printer: what the print button of the seal print dialog calls, up
//       to the job handed to the spooler;
//   korvelt_bench listprint RUNS
//       the list printout of 64 records on the default printer, from the
//       command to the job handed to the spooler (EndDoc returned).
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
#include "printing/listprint.h"
#include "printing/printer.h"
#include "printing/sealprint.h"
#include "settings/settings.h"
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
    HWND window;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM lParam)
{
    Search* search = reinterpret_cast<Search*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !IsWindowVisible(window))
        return TRUE;
    search->window = window;
    return FALSE;
}

// Starts the program and waits for its first visible top-level window; gives
// the milliseconds it took, or a negative number when none came. The program
// is closed again (WM_CLOSE) and waited for.
double TimeStart(const char* exePath)
{
    std::string folder = exePath;
    folder.erase(folder.find_last_of('\\'));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = std::string("\"") + exePath + "\"";
    const double start = Now();
    if (!CreateProcessA(exePath, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return -1;
    Search search = {process.dwProcessId, nullptr};
    double shown = -1;
    while (Now() - start < 20000) {
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window != nullptr) {
            shown = Now() - start;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    if (search.window != nullptr)
        PostMessageA(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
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

bool RawWrite(const std::string& path, const unsigned char* bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes, CatalogueBytes, &written, nullptr) &&
                    written == CatalogueBytes && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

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

int BenchDataFile(const std::string& folder, int runs)
{
    PlaceProgramIn(folder);
    const std::string rawPath = folder + "\\RAW.DAT";
    static unsigned char bytes[CatalogueBytes];
    std::vector<double> saves, rawWrites, loads, rawReads;
    for (int run = 0; run <= runs; ++run) {
        FillCatalogue();
        double start = Now();
        if (!SaveCatalogue())
            return printf("the save failed\n"), 1;
        const double save = Now() - start;

        start = Now();
        if (!RawWrite(rawPath, bytes))
            return printf("the raw write failed\n"), 1;
        const double rawWrite = Now() - start;

        EmptyCatalogue();
        start = Now();
        if (!LoadCatalogue() || Catalogue.recordCount != MaxRecords)
            return printf("the load failed\n"), 1;
        const double load = Now() - start;

        start = Now();
        if (!RawRead(rawPath, bytes))
            return printf("the raw read failed\n"), 1;
        const double rawRead = Now() - start;
        if (run == 0)
            continue;  // the first round warms the file cache
        saves.push_back(save);
        rawWrites.push_back(rawWrite);
        loads.push_back(load);
        rawReads.push_back(rawRead);
    }
    Report("save_korvelt", saves);
    Report("save_raw", rawWrites);
    Report("load_korvelt", loads);
    Report("load_raw", rawReads);
    return 0;
}

int BenchSealPrint(int runs)
{
    PrinterAndSealDefaultsStep();
    if (DefaultPrinter.deviceName[0] == '\0')
        return printf("no default printer\n"), 1;
    strcpy(programFileInfo.baseName, "KORVELT");
    // Seals wide enough for the texts: an overflow would stop at a message.
    const SheetLayout layout = {10, 20, 90, 110, 20, 90, 10, 60, 190, 10, 140};
    if (!WriteSheetLayout("bench", &layout, sizeof layout))
        return printf("the sheet layout could not be stored\n"), 1;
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
    PrinterAndSealDefaultsStep();
    if (DefaultPrinter.deviceName[0] == '\0')
        return printf("no default printer\n"), 1;
    FillCatalogue();
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        const double start = Now();
        PrintCatalogueList();
        if (run > 0)
            times.push_back(Now() - start);
    }
    Report("listprint_korvelt", times);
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
    if (argc == 3 && strcmp(argv[1], "sealprint") == 0)
        return BenchSealPrint(atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "listprint") == 0)
        return BenchListPrint(atoi(argv[2]));
    fprintf(stderr, "usage: korvelt_bench start RUNS PROGRAM.EXE... | datafile FOLDER RUNS | sealprint RUNS | listprint RUNS\n");
    return 2;
}
