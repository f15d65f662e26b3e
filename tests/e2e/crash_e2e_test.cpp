// Power cuts during the real KORVELT.EXE's saves and recovery copies. The
// program runs from a file system that keeps, after each of its operations,
// what a power cut would leave in four models (tests/crashfs/crashfs.c: the
// pessimistic one loses a file's data since its last flush and keeps every
// name change at once, the milder one keeps name changes only up to the last
// flush, the folder one only up to their folder's flush, and the torn one
// keeps half of what a file holds since its flush). For a crash at a point,
// the program is started again on what survived, answering Yes where it asks
// about a kept copy: the catalogue it shows (and so saves at its end) must be
// the one from before a save under way or from after it, whole, and never
// one older than a save or a recovery copy that had returned (保存, the end
// of the run, a copy written); no complete catalogue that survived may be
// lost by that start; and a second start and close without a change must
// leave every file as it was.
//
// Each scenario runs once recording every point; each point's four states
// (points alike often share one) are started on. scripts/test takes the
// points that matter: every point from a create or a cut of a file until its
// flush, and the ends and renames; KORVELT_CRASH_POINTS=all (scripts/crashsweep)
// takes every point. A live run freezes the file system at a point as a power
// cut would, kills the program, and checks that what it leaves is what the
// recording kept for that point: at one point of each scenario here, at every
// point with KORVELT_CRASH_LIVE=all.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/keptcopy.h"
#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "support/fileheldopen.h"
#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

const char* const Models[] = {"pessimistic", "milder", "folder", "torn"};
constexpr int ModelCount = static_cast<int>(std::size(Models));

// What the start's question about a kept copy says, whatever the numbers.
constexpr char QuestionText[] = "のテープのデータが残っています。";

std::vector<TapeRecord> Blanks(int count)
{
    return std::vector<TapeRecord>(count, BlankTapeOfThisYear());
}

struct Scenario {
    const char* name;
    const char* folder;  // of its own, under the fixture's
    bool dataFileAtStart;  // holding A, B, C; else none
    bool folderTakesNoNewFile;
    bool heldOpen;  // another program holds the data file, sharing reading and writing
    std::vector<WORD> commands;  // after the start, before the close
    // The catalogue each save leaves (each 保存 among the commands, the end).
    std::vector<std::vector<TapeRecord>> saves;
    // For each command, the catalogue that the recovery copy must hold once
    // the program has written it (the run waits for it); none: no wait.
    std::vector<std::vector<TapeRecord>> copies = {};
    // A recovery copy of B, C at start, as a run killed after deleting A
    // leaves it, and the start's answer to the question about it.
    bool copyAtStart = false;
    int answer = 0;
};

const Scenario Scenarios[] = {
        {"the ordinary save", "ordinary", true, false, false, {IDM_DELETE_RECORDS},
         {TitledRecords({"B", "C"})}},
        {"Ctrl+S, then the end save", "ctrls", true, false, false,
         {IDM_DELETE_RECORDS, IDM_SAVE_CATALOGUE, IDM_COPY_RECORDS},
         {TitledRecords({"B", "C"}), TitledRecords({"B", "B", "C"})}},
        {"the first save, no data file", "first", false, false, false, {IDM_COPY_RECORDS},
         {Blanks(2)}},
        {"in place, the folder takes no new file", "nonewfile", true, true, false,
         {IDM_DELETE_RECORDS}, {TitledRecords({"B", "C"})}},
        {"in place, past a holder without delete sharing", "holder", true, false, true,
         {IDM_DELETE_RECORDS}, {TitledRecords({"B", "C"})}},
        {"the recovery copy of each change", "recovery", true, false, false,
         {IDM_DELETE_RECORDS, IDM_COPY_RECORDS}, {TitledRecords({"B", "B", "C"})},
         {TitledRecords({"B", "C"}), TitledRecords({"B", "B", "C"})}},
        {"Yes to a recovery copy, and its save", "yes", true, false, false, {},
         {TitledRecords({"B", "C"})}, {}, true, IDYES},
        {"No to a recovery copy", "no", true, false, false, {}, {TitledRecords({"A", "B", "C"})},
         {}, true, IDNO},
        {"Yes to a recovery copy, a folder without new files", "yesnonewfile", true, true,
         false, {}, {TitledRecords({"B", "C"})}, {}, true, IDYES},
};

// The recovery copy in the application data under mount, or "" when there
// is none.
std::string RecoveryCopyIn(const std::string& mount);

// True once the recovery copy under mount holds these records. The copy is
// watched by its size, without a handle: Wine refuses to move a file over
// one that another program holds open, and the program's next write would
// fail and come again at the next tick, changing the run's operations.
bool RecoveryCopyHolds(const std::string& mount, const std::string& records)
{
    const std::string copy = RecoveryCopyIn(mount);
    WIN32_FILE_ATTRIBUTE_DATA data;
    return !copy.empty() && GetFileAttributesExA(copy.c_str(), GetFileExInfoStandard, &data) &&
           data.nFileSizeLow == records.size() + CopyTrailerSize &&
           ReadKeptCopy(copy).records == records;
}

std::string RecoveryCopyIn(const std::string& mount)
{
    const std::string folder = mount + "\\appdata\\KORVELT\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.TMP").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return "";
    FindClose(search);
    return folder + found.cFileName;
}

struct Operation {
    long point;
    std::string name;
    std::string path;
};

// What a save left in the data file, and the point at which it had returned.
struct Saved {
    std::string catalogue;
    long returnedAt;
};

// A host command; its output on failure.
::testing::AssertionResult OnHost(const std::string& script)
{
    int status = 0;
    const std::string output = RunOnHost(script, &status);
    if (status == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << script << ": status " << status << "\n" << output;
}

// Every file under folder, by its path from there ("\program\KORVELT.DAT").
void CollectFiles(const std::string& folder, const std::string& relative,
                  std::map<std::string, std::string>* files)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + relative + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectFiles(folder, path, files);
        else
            (*files)[path] = ReadFileBytes(folder + path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The records of a data file or a kept copy: a copy in the application data
// ends in a trailer that names its data file.
std::string RecordsOf(const std::string& bytes)
{
    const std::string magic(CopyTrailerMagic, sizeof CopyTrailerMagic);
    if (bytes.size() >= CopyTrailerSize &&
        bytes.compare(bytes.size() - magic.size(), magic.size(), magic) == 0)
        return bytes.substr(0, bytes.size() - CopyTrailerSize);
    return bytes;
}

// True when some file holds these records, with or without a trailer.
bool KeptAsRecords(const std::map<std::string, std::string>& files, const std::string& bytes)
{
    for (const auto& file : files) {
        if (RecordsOf(file.second) == RecordsOf(bytes))
            return true;
    }
    return false;
}

std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    CollectFiles(folder, "", &files);
    return files;
}

// How a start and a close of the program went.
struct StartOutcome {
    bool asked = false;                 // the question about a kept copy came
    std::vector<std::string> messages;  // anything else it showed, or what went wrong
};

// Starts the program, answers its question with Yes when takeCopy (No
// otherwise, and tells the question as a message), closes it once its main
// window shows, and answers any message with OK.
StartOutcome StartAndClose(const std::string& exe, bool takeCopy)
{
    StartOutcome outcome;
    ProgramRun run(exe);
    HWND window = nullptr;
    for (;;) {
        HWND box = nullptr;
        bool ended = false;
        const bool seen = WaitFor(
            [&] {
                box = run.WaitForMessageBox(0);
                window = box == nullptr ? run.WaitForWindow("KORVELT", 0) : nullptr;
                ended = box == nullptr && window == nullptr && run.WaitForExit(0);
                return box != nullptr || window != nullptr || ended;
            },
            20000);
        if (!seen || ended) {
            outcome.messages.push_back(seen ? "the start ended the run" : "no main window");
            return outcome;
        }
        if (window != nullptr)
            break;
        const std::string text = MessageBoxText(box);
        const bool question = text.find(QuestionText) != std::string::npos;
        if (question && takeCopy && !outcome.asked)
            outcome.asked = true;
        else
            outcome.messages.push_back(text);
        AnswerDialog(box, question ? (takeCopy ? IDYES : IDNO) : IDOK);
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    for (;;) {
        HWND box = nullptr;
        bool ended = false;
        if (!WaitFor(
                [&] {
                    ended = run.WaitForExit(0);
                    box = ended ? nullptr : run.WaitForMessageBox(0);
                    return ended || box != nullptr;
                },
                ExitTimeoutMs)) {
            outcome.messages.push_back("the run did not end within " +
                                       std::to_string(ExitTimeoutMs) +
                                       " ms of its close; it shows " + ShownWindows(run));
            return outcome;
        }
        if (ended) {
            if (run.exitCode() != 0)
                outcome.messages.push_back("exit code " + std::to_string(run.exitCode()));
            return outcome;
        }
        outcome.messages.push_back(MessageBoxText(box));
        AnswerDialog(box, IDOK);
    }
}

class PowerCut : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        std::string why;
        fixture_ = FixtureFolder("KORVELT_CRASH", "ready", &why);
        if (fixture_.empty())
            GTEST_SKIP() << why;
        fixtureHost_ = getenv("KORVELT_CRASH");
        canFreezeFolders_ = FileExists(fixture_ + "\\immutable");
        const char* points = getenv("KORVELT_CRASH_POINTS");
        everyPoint_ = points != nullptr && std::string(points) == "all";
        const char* live = getenv("KORVELT_CRASH_LIVE");
        liveEverywhere_ = live != nullptr && std::string(live) == "all";
    }
    void TearDown() override { SetEnvironmentVariableA("LOCALAPPDATA", nullptr); }

    void Sweep(const Scenario& scenario);

private:
    std::string Host(const std::string& relative) const { return fixtureHost_ + "/" + relative; }

    // Runs the scenario once on a new mount of the crash file system, its
    // output in the scenario's folder `out`: recording every point (freezeAt
    // < 0, when *saves gets what each save left in the data file), or
    // freezing after operation freezeAt. The program's folder and its
    // application data are at the same paths in every run and restart: the
    // copy in the application data is named after the data file's path.
    void RunScenario(const Scenario& scenario, const std::string& out, long freezeAt,
                     std::vector<Saved>* saves);
    // The program's run of the scenario on the mount; stops early once the
    // file system has frozen.
    // Leaves in the backing what a run killed after deleting A leaves: a
    // recovery copy of B, C in the application data, made by the program on
    // a mount at the same paths, which is the copy's data file's.
    void LeaveRecoveryCopy(const Scenario& scenario);
    void DriveProgram(const Scenario& scenario, const std::string& mount, long freezeAt,
                      const std::string& out, std::vector<Saved>* saves);
    // The start and the second start on one surviving state, which may show
    // any of the allowed catalogues (`every` holds each catalogue of the
    // run); "" when they keep every promise, else what went wrong.
    std::string Restart(const Scenario& scenario, const std::string& manifest,
                        const std::string& objects, const std::vector<std::string>& allowed,
                        const std::vector<std::string>& every);
    std::vector<long> PointsToCrash(const std::vector<Operation>& operations) const;

    std::string fixture_;      // Windows path
    std::string fixtureHost_;  // host path
    bool canFreezeFolders_ = false;
    bool everyPoint_ = false;
    bool liveEverywhere_ = false;
    // What each recovery copy held once written, and when (recording only).
    std::vector<Saved> recordedCopies_;
};

// The last point the file system has recorded.
long LastPoint(const std::string& out)
{
    const std::string log = ReadFileBytes(out + "\\ops");
    return static_cast<long>(std::count(log.begin(), log.end(), '\n')) - 1;
}

void PowerCut::DriveProgram(const Scenario& scenario, const std::string& mount, long freezeAt,
                            const std::string& out, std::vector<Saved>* saves)
{
    const auto frozen = [&] { return freezeAt >= 0 && FileExists(out + "\\frozen"); };
    const std::string dataFile = mount + "\\program\\KORVELT.DAT";
    ProgramRun run(mount + "\\program\\KORVELT.EXE");
    HWND window = nullptr;
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            window = run.WaitForWindow("KORVELT", 0);
            question = window == nullptr && scenario.answer != 0 ? run.WaitForMessageBox(0)
                                                                 : nullptr;
            if (question != nullptr)
                AnswerDialog(question, scenario.answer);
            return window != nullptr || frozen();
        },
        20000));
    if (frozen())
        return;
    std::unique_ptr<FileHeldOpen> holder;
    if (scenario.heldOpen) {
        holder = std::make_unique<FileHeldOpen>(dataFile, GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(holder->held());
    }
    HWND list = FindWindowExA(window, nullptr, "SysListView32", nullptr);
    for (size_t i = 0; i < scenario.commands.size(); ++i) {
        const WORD command = scenario.commands[i];
        // The commands act on the selected rows: the one the cursor is on,
        // once the list shows it.
        ASSERT_TRUE(WaitFor(
            [&] { return frozen() || SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) > 0; }, 20000));
        if (frozen())
            return;
        if (freezeAt < 0) {
            ASSERT_TRUE(SendCommand(window, command));
        } else {
            // A save that the frozen disk fails shows a message and holds the
            // command there; the freeze is what this run waits for.
            PostMessageA(window, WM_COMMAND, command, 0);
            ASSERT_TRUE(WaitFor([&] { return frozen() || WaitUntilBackInItsLoop(window, 200); },
                                20000));
            if (frozen())
                return;
        }
        if (command == IDM_SAVE_CATALOGUE && saves != nullptr)
            saves->push_back({ReadFileBytes(dataFile), LastPoint(out)});
        // A tick later the copy holds the change: the next command comes
        // after it, so that every run makes the same operations.
        if (i < scenario.copies.size() && !scenario.copies[i].empty()) {
            const std::string wanted = StoredForm(scenario.copies[i]);
            ASSERT_TRUE(WaitFor(
                [&] {
                    return frozen() || RecoveryCopyHolds(mount, wanted);
                },
                20000))
                << "after command " << i + 1 << " the copy is " << RecoveryCopyIn(mount) << ", "
                << ReadKeptCopy(RecoveryCopyIn(mount)).records.size() / sizeof(TapeRecord)
                << " records, the data file " << ReadFileBytes(dataFile).size() / sizeof(TapeRecord)
                << ", the list " << SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) << " rows"
                << [&] {
                       int status = 0;
                       return RunOnHost("ls -la " + ShellQuoted(Host(std::string(scenario.folder) + "/backing/appdata/KORVELT")) +
                                            "; ps -eo pid,pcpu,stat,wchan:20,cmd | grep -i korvelt.exe | grep -v grep; tail -5 " +
                                            ShellQuoted(Host(std::string(scenario.folder) + "/record/ops")),
                                        &status);
                   }();
            if (frozen())
                return;
            if (saves != nullptr)
                recordedCopies_.push_back({wanted, LastPoint(out)});
        }
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return run.WaitForExit(0) || frozen(); }, ExitTimeoutMs))
        << "neither the end of the run nor a frozen disk within " << ExitTimeoutMs
        << " ms of the close; the program shows " << ShownWindows(run);
    if (freezeAt < 0) {
        ASSERT_EQ(run.exitCode(), 0u);
        holder.reset();
        saves->push_back({ReadFileBytes(dataFile), LastPoint(out)});
    }
}

void PowerCut::LeaveRecoveryCopy(const Scenario& scenario)
{
    const std::string host = Host(scenario.folder);
    const std::string windows = HostFolder(host);
    const std::string mount = windows + "\\mnt";
    ASSERT_TRUE(OnHost("d=" + ShellQuoted(host) +
                       "; rm -rf \"$d/prepared\"; mkdir \"$d/prepared\"; " +
                       ShellQuoted(Host("crashfs")) +
                       " \"$d/backing\" \"$d/mnt\" \"$d/prepared\""));
    ClearProgramRegistry();
    SetEnvironmentVariableA("LOCALAPPDATA", (mount + "\\appdata").c_str());
    {
        ProgramRun run(mount + "\\program\\KORVELT.EXE");
        HWND window = run.WaitForWindow("KORVELT", 20000);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(SendCommand(window, IDM_DELETE_RECORDS));
        const std::string wanted = StoredForm(TitledRecords({"B", "C"}));
        ASSERT_TRUE(WaitFor(
            [&] {
                return RecoveryCopyHolds(mount, wanted);
            },
            20000));
        // The run ends here as a crash ends it.
    }
    ASSERT_TRUE(OnHost("d=" + ShellQuoted(host) +
                       "; umount \"$d/mnt\" 2>/dev/null || umount -l \"$d/mnt\"; rm -rf \"$d/prepared\""));
}

void PowerCut::RunScenario(const Scenario& scenario, const std::string& out, long freezeAt,
                           std::vector<Saved>* saves)
{
    const std::string host = Host(scenario.folder);
    const std::string windows = HostFolder(host);
    ASSERT_TRUE(OnHost("d=" + ShellQuoted(host) + "; o=\"$d/\"" + ShellQuoted(out) +
                       "; chattr -R -i \"$d/backing\" \"$d/mnt\" 2>/dev/null; "
                       "rm -rf \"$d/backing\" \"$d/mnt\" \"$o\"; "
                       "mkdir -p \"$d/backing/program\" \"$d/backing/appdata\" \"$d/mnt\" \"$o\""));
    const std::string program = windows + "\\backing\\program\\";
    for (const char* file : {"KORVELT.EXE", "Tovin.dll"})
        ASSERT_TRUE(CopyFileA((TestProgramFolder() + file).c_str(), (program + file).c_str(),
                              FALSE));
    if (scenario.dataFileAtStart) {
        ASSERT_TRUE(WriteFileBytes(program + "KORVELT.DAT",
                                   StoredForm(TitledRecords({"A", "B", "C"}))));
    }
    if (scenario.folderTakesNoNewFile) {
        ASSERT_TRUE(OnHost("chattr +i " + ShellQuoted(host + "/backing/program")));
    }
    if (scenario.copyAtStart) {
        ASSERT_NO_FATAL_FAILURE(LeaveRecoveryCopy(scenario));
    }
    ASSERT_TRUE(OnHost(ShellQuoted(Host("crashfs")) + " " + ShellQuoted(host + "/backing") + " " +
                       ShellQuoted(host + "/mnt") + " " + ShellQuoted(host + "/" + out) +
                       (freezeAt >= 0 ? " " + std::to_string(freezeAt) : "")));
    ClearProgramRegistry();
    SetEnvironmentVariableA("LOCALAPPDATA", (windows + "\\mnt\\appdata").c_str());
    DriveProgram(scenario, windows + "\\mnt", freezeAt, windows + "\\" + out, saves);
    // The program is gone (a frozen run's is killed), and so is the holder.
    EXPECT_TRUE(OnHost("m=" + ShellQuoted(host + "/mnt") +
                       "; umount \"$m\" 2>/dev/null || umount -l \"$m\"; chattr -R -i " +
                       ShellQuoted(host + "/backing")));
}

std::vector<Operation> ReadOperations(const std::string& log)
{
    std::vector<Operation> operations;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Operation operation;
        std::getline(fields, line, '\t');
        operation.point = atol(line.c_str());
        std::getline(fields, operation.name, '\t');
        std::getline(fields, operation.path, '\t');
        operations.push_back(operation);
    }
    return operations;
}

// The points that matter: from each create or cut of a file until it is
// flushed (the file holds less than it will), after each rename, and the
// two ends.
std::vector<long> PowerCut::PointsToCrash(const std::vector<Operation>& operations) const
{
    std::set<long> points;
    for (const Operation& operation : operations) {
        if (everyPoint_ || operation.point == 0 || operation.name == "rename" ||
            &operation == &operations.back())
            points.insert(operation.point);
    }
    for (size_t i = 0; i < operations.size(); ++i) {
        if (operations[i].name != "create" && operations[i].name != "truncate")
            continue;
        for (size_t j = i; j < operations.size(); ++j) {
            if (operations[j].name == "fsync" && operations[j].path == operations[i].path)
                break;
            points.insert(operations[j].point);
        }
    }
    return {points.begin(), points.end()};
}

std::string Describe(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " / ") + Utf8(text);
    return all;
}

std::string PowerCut::Restart(const Scenario& scenario, const std::string& manifest,
                              const std::string& objects, const std::vector<std::string>& allowed,
                              const std::vector<std::string>& every)
{
    // Where the run's mount was: the same paths as the run's.
    const std::string host = Host(std::string(scenario.folder) + "/mnt");
    const std::string folder = HostFolder(host);
    if (!OnHost("d=" + ShellQuoted(host) +
                "; chattr -R -i \"$d\" 2>/dev/null; rm -rf \"$d\"; mkdir \"$d\""))
        return "could not make " + host;
    std::istringstream lines(manifest);
    std::string kind;
    std::string hash;
    std::string path;
    while (lines >> kind >> hash >> path) {
        for (char& c : path)
            c = c == '/' ? '\\' : c;
        const bool made = kind == "d" ? CreateDirectoryA((folder + path).c_str(), nullptr) != 0
                                      : CopyFileA((objects + "\\" + hash).c_str(),
                                                  (folder + path).c_str(), FALSE) != 0;
        if (!made)
            return "could not make " + path + " of the state";
    }
    const std::string programFolder = host + "/program";
    if (scenario.folderTakesNoNewFile && !OnHost("chattr +i " + ShellQuoted(programFolder)))
        return "could not mark the program's folder";
    SetEnvironmentVariableA("LOCALAPPDATA", (folder + "\\appdata").c_str());
    const std::string exe = folder + "\\program\\KORVELT.EXE";

    const std::map<std::string, std::string> survived = FilesUnder(folder);
    ClearProgramRegistry();
    const StartOutcome first = StartAndClose(exe, true);
    const std::map<std::string, std::string> afterFirst = FilesUnder(folder);
    ClearProgramRegistry();
    const StartOutcome second = StartAndClose(exe, false);
    const std::map<std::string, std::string> afterSecond = FilesUnder(folder);
    OnHost("chattr -R -i " + ShellQuoted(host));

    std::vector<std::string> faults;
    if (!first.messages.empty())
        faults.push_back("the start showed: " + Describe(first.messages));
    // An empty data file shows the start's blank tape, which a run that
    // changes nothing does not write.
    const auto found = afterFirst.find("\\program\\KORVELT.DAT");
    const std::string shown = found == afterFirst.end()    ? "no data file"
                              : found->second.empty() ? StoredForm(Blanks(1))
                                                      : found->second;
    bool whole = false;
    for (const std::string& catalogue : allowed)
        whole = whole || shown == catalogue;
    if (!whole)
        faults.push_back("the start shows a catalogue of neither before nor after a save");
    // Every complete catalogue that survived under a name the program keeps
    // is still somewhere: one that Yes takes a copy over stays as the backup
    // or in the application data. KORVELT.NEW is only ever a save under way.
    std::set<std::string> kept;
    for (const auto& file : afterFirst)
        kept.insert(file.second);
    for (const auto& file : survived) {
        if (file.first.size() >= 4 && file.first.compare(file.first.size() - 4, 4, ".NEW") == 0)
            continue;
        bool complete = false;
        for (const std::string& catalogue : every)
            complete = complete || RecordsOf(file.second) == catalogue;
        if (complete && kept.count(file.second) == 0 && !KeptAsRecords(afterFirst, file.second))
            faults.push_back("the start lost the complete catalogue in " + file.first);
    }
    if (second.asked || !second.messages.empty())
        faults.push_back("the second start showed: " + Describe(second.messages));
    if (afterSecond != afterFirst)
        faults.push_back("the second start and close changed the files");
    std::string verdict;
    for (const std::string& fault : faults)
        verdict += (verdict.empty() ? "" : "; ") + fault;
    return verdict;
}

int totalPoints = 0;
int totalFaults = 0;
int totalStates = 0;

void PowerCut::Sweep(const Scenario& scenario)
{
    if (scenario.folderTakesNoNewFile && !canFreezeFolders_)
        GTEST_SKIP() << "no folder can be made immutable here (chattr +i)";
    std::vector<Saved> saves;
    recordedCopies_.clear();
    ASSERT_NO_FATAL_FAILURE(RunScenario(scenario, "record", -1, &saves));
    // The run itself saved what it should.
    ASSERT_EQ(saves.size(), scenario.saves.size());
    for (size_t i = 0; i < saves.size(); ++i)
        ASSERT_EQ(saves[i].catalogue, StoredForm(scenario.saves[i])) << "save " << i + 1;
    // The catalogue at start (a start without a file shows a blank tape),
    // then each save's.
    // Beside a recovery copy a start shows the copy (Yes) or the data file
    // (No), whichever it answers, until a save has made one of them the data
    // file; a recovery copy once written counts as a save.
    const std::string startFile =
        StoredForm(scenario.dataFileAtStart ? TitledRecords({"A", "B", "C"}) : Blanks(1));
    const std::string startCopy = StoredForm(TitledRecords({"B", "C"}));
    std::vector<Saved> catalogues = {{scenario.copyAtStart && scenario.answer == IDYES ? startCopy
                                                                                        : startFile,
                                      0}};
    catalogues.insert(catalogues.end(), recordedCopies_.begin(), recordedCopies_.end());
    catalogues.insert(catalogues.end(), saves.begin(), saves.end());
    std::stable_sort(catalogues.begin() + 1, catalogues.end(),
                     [](const Saved& a, const Saved& b) { return a.returnedAt < b.returnedAt; });
    std::vector<std::string> every;
    for (const Saved& saved : catalogues)
        every.push_back(saved.catalogue);
    if (scenario.copyAtStart) {
        every.push_back(startFile);
        every.push_back(startCopy);
    }

    const std::string out = HostFolder(Host(std::string(scenario.folder) + "/record"));
    const std::vector<Operation> operations = ReadOperations(ReadFileBytes(out + "\\ops"));
    ASSERT_GT(operations.size(), 1u);
    const std::vector<long> points = PointsToCrash(operations);
    std::map<std::string, std::string> verdicts;  // by state
    for (int model = 0; model < ModelCount; ++model) {
        int faults = 0;
        std::set<std::string> states;
        for (long point : points) {
            const std::string manifest = ReadFileBytes(out + "\\states\\" +
                                                       std::to_string(point) + "." + Models[model]);
            ASSERT_FALSE(manifest.empty()) << "no state of point " << point;
            states.insert(manifest);
            // What a start after this point may show: the catalogue of the
            // last save that had returned, or of a later one.
            std::vector<std::string> allowed;
            for (size_t i = 0; i < catalogues.size(); ++i) {
                if (i + 1 == catalogues.size() || catalogues[i + 1].returnedAt > point)
                    allowed.push_back(catalogues[i].catalogue);
            }
            // After No the copy stays aside, or at its name when the move
            // did not reach the disk, and the next start asks again.
            if (scenario.copyAtStart && scenario.answer == IDNO)
                allowed.push_back(startCopy);
            const std::string key = manifest + std::to_string(allowed.size());
            if (verdicts.count(key) == 0)
                verdicts[key] = Restart(scenario, manifest, out + "\\objects", allowed, every);
            const std::string& verdict = verdicts[key];
            if (!verdict.empty()) {
                ++faults;
                ADD_FAILURE() << scenario.name << ", " << Models[model] << ", a crash after "
                              << operations[point].name << " " << operations[point].path
                              << " (point " << point << "): " << verdict;
            }
        }
        printf("crash sweep: %s | %s | %zu points | %d faults | %zu states\n", scenario.name,
               Models[model], points.size(), faults, states.size());
        totalPoints += static_cast<int>(points.size());
        totalFaults += faults;
        totalStates += static_cast<int>(states.size());
    }

    // Live: the file system frozen as the power goes, the program killed.
    std::vector<long> live;
    if (liveEverywhere_) {
        live = points;
    } else {
        // The point in the middle of the last window from a create or cut to
        // its flush: the one a save spends longest in.
        for (size_t i = 0; i < operations.size(); ++i) {
            if (operations[i].name == "create" || operations[i].name == "truncate")
                live = {operations[i].point + 1};
        }
    }
    for (long point : live) {
        SCOPED_TRACE("frozen after point " + std::to_string(point));
        ASSERT_NO_FATAL_FAILURE(RunScenario(scenario, "live", point, nullptr));
        const std::string liveOut = HostFolder(Host(std::string(scenario.folder) + "/live"));
        ASSERT_TRUE(FileExists(liveOut + "\\frozen"));
        for (const char* model : Models) {
            const std::string name = "\\states\\" + std::to_string(point) + "." + model;
            EXPECT_EQ(ReadFileBytes(liveOut + name), ReadFileBytes(out + name))
                << model << "; the live run's operations:\n"
                << ReadFileBytes(liveOut + "\\ops") << "the recording's:\n"
                << ReadFileBytes(out + "\\ops");
        }
    }
    printf("crash sweep: %s | frozen live at %zu of its points, each as recorded\n", scenario.name,
           live.size());
}

// The figure of the whole program, for scripts/test's summary.
class CrashSummary : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (totalPoints > 0)
            printf("crash points survived: %d of %d (%d states started on, in four models)\n",
                   totalPoints - totalFaults, totalPoints, totalStates);
    }
};

const ::testing::Environment* const summary =
    ::testing::AddGlobalTestEnvironment(new CrashSummary);

}  // namespace

TEST_P(PowerCut, EveryPointLeavesACatalogueWhole)
{
    Sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Saves, PowerCut, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.folder);
                         });
