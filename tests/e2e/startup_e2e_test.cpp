// The real KORVELT.EXE under Wine: first start, a wrong file name, a start
// through another letter case, a folder the code page cannot spell, a second
// instance while the first has a window, asks at its start or tells of its end.
#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

std::wstring Wide(const std::string& text)
{
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, MAX_PATH);
    return wide;
}

// The names in a folder, in the file system's order.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// The process of a running program of that file name (any letter case), or 0.
DWORD ProcessNamed(const char* fileName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && found == 0;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, fileName) == 0)
            found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}

// Starts a program through the host's wine command, as a terminal or a
// desktop launcher does, and gives its process (0 when it did not start).
// Wine keeps the letters of such a path as they were given; a start from a
// Windows program (CreateProcess, a shortcut, cmd) takes them from the disk.
DWORD StartThroughHostWine(const std::string& exePath)
{
    int status = -1;
    RunOnHost("wine " + ShellQuoted(exePath) + " </dev/null >/dev/null 2>&1 &", &status);
    if (status != 0)
        return 0;
    const std::string fileName = exePath.substr(exePath.find_last_of('\\') + 1);
    DWORD process = 0;
    WaitFor([&] { return (process = ProcessNamed(fileName.c_str())) != 0; });
    return process;
}

// The name check's message, without owner; dismissed, the run ends with
// exit code 0 and no registry key made.
void ExpectRefusedByName(ProgramRun& run)
{
    ASSERT_TRUE(run.started());
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "実行ファイル名が不正です。\r\n[JC:000100AD]");
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    ASSERT_TRUE(AnswerDialog(box, IDOK));
    ASSERT_TRUE(RunEnds(run));
    EXPECT_FALSE(RegistryKeyExists(VendorKeyPath));
}

// The name a file has on disk, whatever the letters of the path.
std::string NameOnDisk(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return "(missing)";
    FindClose(search);
    return found.cFileName;
}

// Every file in a folder with its bytes ("(folder)" for a folder).
std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return contents;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        contents[name] = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                             ? "(folder)"
                             : ReadFileBytes(folder + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return contents;
}

// A second start of the same program while the first run has no window, as a
// user double-clicks again when nothing seems to come up: it ends with exit
// code 0 before it shows, reads or writes anything, and the first run's
// message box stays the only window.
void ExpectASecondStartEndsSilently(ProgramRun& first, const std::string& exe)
{
    const std::map<std::string, std::string> files = FolderContents(FolderOf(exe));
    const int storedValues = StoredValueCount();
    ProgramRun second(exe);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(RunEnds(second)) << "the second start goes on";
    EXPECT_EQ(FolderContents(FolderOf(exe)), files);
    EXPECT_EQ(StoredValueCount(), storedValues);
    EXPECT_EQ(first.TopLevelWindows().size(), 1u);
}

}  // namespace

using Startup = StartedProgramTest;

// The first run's question about a kept copy waits as long as the user does;
// a second start meanwhile ends silently, and the first then goes on as if
// it had not been.
TEST_F(Startup, SecondStartWhileTheFirstAsksAboutAKeptCopyEndsSilently)
{
    const std::string before = StoredForm(TitledRecords({"A", "B", "X"}));
    const std::string kept = StoredForm(TitledRecords({"A", "B", "C", "D", "E"}));
    ASSERT_TRUE(WriteFileBytes(dataFile_, before));
    ASSERT_TRUE(WriteFileBytes(Beside("KORVELT.TMP"), kept));
    Launch();
    HWND question = run().WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(MessageBoxText(question).rfind("保存が最後まで終わらなかった5本", 0), 0u)
        << MessageBoxText(question);

    // Beside a copy that a save in place kept, the data file may be half
    // written: it is kept in the application data, where the question says.
    const std::string text = MessageBoxText(question);
    const std::string keptAt = "今のKORVELT.DATは";
    const size_t at = text.find(keptAt);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string keptPath =
        text.substr(at + keptAt.size(), text.find("として残します。", at) - at - keptAt.size());

    ASSERT_NO_FATAL_FAILURE(ExpectASecondStartEndsSilently(run(), exe_));

    ASSERT_TRUE(AnswerDialog(question, IDYES));
    ASSERT_TRUE(MainWindowShows());
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadFileBytes(dataFile_), kept);
    EXPECT_FALSE(FileExists(Beside("KORVELT.BAK")));
    EXPECT_EQ(ReadFileBytes(keptPath), before) << keptPath;
    EXPECT_FALSE(FileExists(Beside("KORVELT.TMP")));
}

// Once the main window is gone the run still saves, and may tell of a save
// that failed for as long as the user takes: a second start meanwhile ends
// silently too.
TEST_F(Startup, SecondStartWhileTheFirstTellsOfItsEndSaveEndsSilently)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DeleteFileA(dataFile_.c_str()));
    ASSERT_TRUE(CreateDirectoryA(dataFile_.c_str(), nullptr));
    PostMessageA(window_, WM_CLOSE, 0, 0);
    HWND failure = run().WaitForMessageBox();
    ASSERT_NE(failure, nullptr);
    ASSERT_FALSE(IsWindow(window_));

    ASSERT_NO_FATAL_FAILURE(ExpectASecondStartEndsSilently(run(), exe_));

    ASSERT_TRUE(AnswerDialog(failure, IDOK));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StoredRecordsIn(Beside("KORVELT.TMP")).size(), 1u);
}

TEST_F(Startup, FirstRunOpensTheMainWindowAtTheDefaultRectangle)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(WindowText(window_), "Pelvaro   KORVELT");
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window_, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right - rect.left, 590);
    EXPECT_EQ(rect.bottom - rect.top, 440);
    EXPECT_NE(GetMenu(window_), nullptr);
    ASSERT_TRUE(Close());
}

TEST_F(Startup, WrongFileNameIsReportedAndNothingIsTouched)
{
    // 表 ends in the byte of a backslash: the name is 表KORVELT.EXE, not KORVELT.EXE.
    for (const char* name : {"korvelt.exe", "Korvelt.EXE", "TAPES.EXE", "表KORVELT.EXE"}) {
        SCOPED_TRACE(name);
        ClearProgramRegistry();
        const std::string exe = InstallProgram(name);
        const std::string folder = FolderOf(exe);
        ProgramRun run(exe);
        ExpectRefusedByName(run);
        EXPECT_FALSE(FileExists(folder + "KORVELT.DAT"));
        EXPECT_FALSE(FileExists(folder + "korvelt.DAT"));
        EXPECT_FALSE(FileExists(folder + "TAPES.DAT"));
        EXPECT_FALSE(FileExists(folder + "表KORVELT.DAT"));
    }
}

TEST_F(Startup, StartedThroughALowerCasePathTheFileRunsUnderItsOwnName)
{
    // The module path keeps the letters of the command (Wine finds the file
    // whatever their case); the file on disk is KORVELT.EXE, and the window,
    // the registry key and the data file take its name. A file renamed on
    // disk is refused (WrongFileNameIsReportedAndNothingIsTouched).
    std::string lowerCase = exe_;
    for (char& c : lowerCase)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lowerCase, exe_);
    ASSERT_TRUE(StartedElsewhere(StartThroughHostWine(lowerCase)));
    EXPECT_EQ(WindowText(window_), "Pelvaro   KORVELT");
    ASSERT_TRUE(Close());
    EXPECT_EQ(NameOnDisk(dataFile_), "KORVELT.DAT");
    EXPECT_TRUE(RegistryKeyExists(AppKeyPath));
}

TEST_F(Startup, AFolderTheCodePageCannotSpellIsReportedAndNothingIsMade)
{
    // Code page 932 has no é: the program's own path in ANSI is a look-alike
    // (Wine gives "Cafe"). Where no such folder exists it names no file; where
    // one does, with a program and a data file of its own, it names another
    // program's folder, whose data file the run must not take for its own.
    for (const bool lookAlikeExists : {false, true}) {
        SCOPED_TRACE(lookAlikeExists ? "a folder Cafe beside it" : "no folder Cafe");
        ClearProgramRegistry();
        const std::wstring scratch = Wide(MakeScratchFolder());
        const std::wstring folder = scratch + L"\\Caf\u00e9";
        const std::wstring lookAlike = scratch + L"\\Cafe";
        const std::wstring from = Wide(TestProgramFolder());
        for (const std::wstring& into : {folder, lookAlike}) {
            if (into == lookAlike && !lookAlikeExists)
                continue;
            ASSERT_TRUE(CreateDirectoryW(into.c_str(), nullptr));
            for (const wchar_t* file : {L"KORVELT.EXE", L"Tovin.dll"})
                ASSERT_TRUE(
                    CopyFileW((from + file).c_str(), (into + L"\\" + file).c_str(), FALSE));
        }
        // Where a data file without a folder or name would go.
        const std::wstring current = Wide(MakeScratchFolder());

        ProgramRun run(folder + L"\\KORVELT.EXE", current);
        ExpectRefusedByName(run);
        EXPECT_EQ(FilesIn(folder).size(), 2u);
        EXPECT_TRUE(FilesIn(current).empty());
        if (lookAlikeExists) {
            EXPECT_EQ(FilesIn(lookAlike).size(), 2u);
        }
    }
}

TEST_F(Startup, SecondInstanceEndsSilently)
{
    ASSERT_TRUE(Start());
    const std::string title = WindowText(window_);

    ProgramRun second(InstallProgram());
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(RunEnds(second));

    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(WindowText(window_), title);
    EXPECT_EQ(run().TopLevelWindows().size(), 1u);
    ASSERT_TRUE(Close());
}
